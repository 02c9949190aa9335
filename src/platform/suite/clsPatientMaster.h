// The person lookup's patient master record: one patient's fields as text.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Lookup {

class clsPatientMaster
{
public:
    explicit clsPatientMaster(std::shared_ptr<db::Connection> connection = nullptr);

    // Loads the patient with that hospital number (trimmed): true when it exists. False empties the record.
    bool LoadPatient(const QString &hospNum);

    QString HospitalNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Age; // whole years on the workstation's date; "" without a birth date
    QString Sex;
    QString BirthDate; // the short date
    QString BloodType;

private:
    std::shared_ptr<db::Connection> m_connection;
};

} // namespace Corvane_Lookup

// The patient's own properties that every patient search fills from the row it settles on.
#pragma once

#include <QString>

namespace db {
class Recordset;
}

class PatientProperties
{
public:
    // The patient of the last successful search; empty before the first one.
    QString HospitalNumber() const { return m_hospitalNumber; }
    QString LastName() const { return m_lastName; }
    QString FirstName() const { return m_firstName; }
    QString MiddleName() const { return m_middleName; }
    QString Sex() const { return m_sex; }
    QString BirthDate() const { return m_birthDate; }
    QString Age() const { return m_age; }
    QString HouseStreet() const { return m_houseStreet; }
    QString Barangay() const { return m_barangay; }
    QString Town() const { return m_town; }
    QString Province() const { return m_province; }
    // The civil status id; "1" (single) when none is stored.
    QString CivilStatus() const { return m_civilStatus; }

protected:
    // Fills the properties above from the current row (a null reads as "").
    void fillPatient(const db::Recordset &row);

private:
    QString m_hospitalNumber;
    QString m_lastName;
    QString m_firstName;
    QString m_middleName;
    QString m_sex;
    QString m_birthDate;
    QString m_age;
    QString m_houseStreet;
    QString m_barangay;
    QString m_town;
    QString m_province;
    QString m_civilStatus;
};

// The suite's person lookup component: admissions and patient master records through its own connection.
#pragma once

#include "platform/suite/PersonAdmission.h"
#include "platform/suite/clsPatientMaster.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Lookup {

class clsPersonLookup
{
public:
    clsPersonLookup();
    ~clsPersonLookup();
    clsPersonLookup(const clsPersonLookup &) = delete;
    clsPersonLookup &operator=(const clsPersonLookup &) = delete;

    // Opens the lookup's connection from a connection string: the program's own when the string is the
    // program's (db::Connection::openShared), else one of its own, which sees committed data only.
    // False when it cannot; message then holds the reason.
    bool InitConnection(const QString &connectionString, QString &message);

    // The current admission record; Admission().OpenAdmission loads one.
    clsAdmission &Admission() { return m_admission; }
    // Loads an admission into Admission(): true when it exists.
    bool ValidateAdmission(const QString &idNum) { return m_admission.OpenAdmission(idNum); }
    // The current patient master record; PatientMaster().LoadPatient loads one.
    clsPatientMaster &PatientMaster() { return m_patientMaster; }

    std::shared_ptr<db::Connection> connection() const { return m_connection; }

private:
    std::shared_ptr<db::Connection> m_connection;
    clsAdmission m_admission;
    clsPatientMaster m_patientMaster;
};

} // namespace Corvane_Lookup

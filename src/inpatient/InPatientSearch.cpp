// The in-patient list's search calls.
#include "inpatient/InPatientSearch.h"

#include "platform/db/Connection.h"

const QString InPatientSearch::LastName = QStringLiteral("Last Name");
const QString InPatientSearch::AdmissionNumber = QStringLiteral("Admission No.");
const QString InPatientSearch::HospitalNumber = QStringLiteral("Hospital No.");

InPatientSearch InPatientSearch::of(const QString &kind, const QString &text)
{
    // The patient type goes first in every call's values.
    const QString inPatient = QStringLiteral("I");
    // The kind must equal a combo text exactly. Any other kind falls through to the last-name
    // searches.
    if (kind == AdmissionNumber) {
        return {QStringLiteral("sp_Nuclear_getpatientbyidnum"), {inPatient, text}};
    }
    if (kind == HospitalNumber) {
        return {QStringLiteral("sp_Nuclear_getpatientbyhospnum"), {inPatient, text}};
    }
    // Only the first comma splits. For example, "LAST, FIRST" gives the last name "LAST" and the
    // first name " FIRST", keeping its leading blank.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        return {QStringLiteral("sp_Nuclear_getpatientbyfirstname"), {inPatient, text.left(comma), text.mid(comma + 1)}};
    }
    return {QStringLiteral("sp_Nuclear_getpatientbylastname"), {inPatient, text}};
}

db::Recordset InPatientSearch::run(db::Connection &connection) const
{
    // The stored procedure is called with the values in the order they were built.
    return connection.call(procedure, values);
}

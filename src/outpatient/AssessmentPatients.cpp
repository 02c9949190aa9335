// Choosing the patient of a cash assessment.
#include "outpatient/AssessmentPatients.h"

#include "core/Globals.h"
#include "lookup/clsRegularPatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsImagingLookup.h"

#include <stdexcept>

// Turns a search into an Outcome for an assessment. findRegular takes an out-patient from the
// regular patient search and gives it a cash visit number and class "A". findConfined takes an
// admitted patient from the imaging lookup and checks the admission's cash-basis flags through
// mayAssessForCash on the connection given at construction. A refused admission still carries the
// patient's data, so a caller can name the patient that NotUnderCashBasis is about.
const QString AssessmentPatients::NotUnderCashBasis
    = QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option.");

QString AssessedPatient::fullName() const
{
    // The separators are added even when a part is empty, so a patient without a middle name ends
    // with a space.
    return lastName + QStringLiteral(", ") + firstName + QLatin1Char(' ') + middleName;
}

AssessmentPatients::AssessmentPatients(db::Connection &connection)
    : m_connection(connection)
{ }

QString AssessmentPatients::CashIdNum(const QString &hospNum)
{
    // For example, hospital number 12345 gives T12345C.
    return QLatin1Char('T') + hospNum + QLatin1Char('C');
}

AssessmentPatients::Outcome AssessmentPatients::findRegular(const QString &text)
{
    clsRegularPatientSearch search;
    if (!search.ValidatePatient(text.trimmed(), true)) {
        // A failed or cancelled search gives an Outcome with both members empty.
        return {};
    }
    AssessedPatient patient;
    patient.hospNum = search.HospitalNumber();
    patient.idNum = CashIdNum(search.HospitalNumber());
    patient.lastName = search.LastName();
    patient.firstName = search.FirstName();
    patient.middleName = search.MiddleName();
    patient.roomClass = QStringLiteral("A");
    return {patient, std::nullopt};
}

AssessmentPatients::Outcome AssessmentPatients::findConfined(const QString &text)
{
    if (!gImagingLookup) {
        // Without the lookup no list can be shown, so this throws instead of answering that nobody
        // was chosen.
        throw std::logic_error("The imaging lookup is not set up.");
    }
    if (!gImagingLookup->PatientListing(text.trimmed(), Corvane_Imaging::clsImagingLookup::ListAdmittedPatients,
                                        true)) {
        return {};
    }
    const Corvane_Imaging::clsPatientRecord &record = gImagingLookup->Inpatient();
    AssessedPatient patient;
    patient.hospNum = record.HospitalNumber;
    patient.idNum = record.IdNumber;
    patient.lastName = record.LastName;
    patient.firstName = record.FirstName;
    patient.middleName = record.MiddleName;
    patient.roomClass = record.RoomClassID;
    if (!mayAssessForCash(patient.idNum)) {
        // The refused patient goes into the second member, which leaves patient empty.
        return {std::nullopt, patient};
    }
    return {patient, std::nullopt};
}

// Only an explicit "no" refuses: an empty flag, or an admission the table does not list, is assessed.
bool AssessmentPatients::mayAssessForCash(const QString &idNum)
{
    // If the table holds several rows for the admission, only the first row decides.
    db::Recordset flags = m_connection.open(
        QStringLiteral("Select top 1 * from patient_data..tbPatient2 where Idnum = ?"), {idNum.trimmed()});
    bool allowed = true;
    if (!flags.Eof()) {
        const Value okey = flags[QStringLiteral("OkeyNU")];
        allowed = okey.isNull() || okey.toBool();
    }
    flags.Close();
    return allowed;
}

// Choosing and checking the patient of a ward request.
#include "ward/WardPatientSelection.h"

#include "core/Globals.h"
#include "lookup/clsOutPatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/suite/clsPersonLookup.h"
#include "ward/WardRequestKind.h"

#include <stdexcept>

namespace {

// The title shared by the refusals that carry the information icon; the closed-bill refusal uses
// its own title.
const QString MessageTitle = QStringLiteral("Message");

// A flag column of tbPatient2 as a number; null when the column is empty.
std::optional<qint64> flag(const db::Recordset &row, const char *column)
{
    const Value value = row[QLatin1String(column)];
    if (value.isNull()) {
        return std::nullopt;
    }
    // A boolean column becomes 1 or 0, so the callers' comparisons with 1 and 0 hold whether the
    // driver returns the flag as a boolean or as an integer.
    return value.type() == Value::Type::Boolean ? qint64(value.toBool() ? 1 : 0) : value.toInteger();
}

} // namespace

WardPatientSelection::WardPatientSelection(db::Connection &connection, const WardRequestKind &kind)
    : m_connection(connection)
    , m_kind(kind)
{ }

WardPatientSelection::Outcome WardPatientSelection::selectConfined(const QString &text)
{
    if (!gImagingLookup) {
        throw std::logic_error("The imaging lookup is not set up.");
    }
    // The lookup is given the trimmed text. When it yields no patient, an empty Outcome is
    // returned, with neither a patient nor a refusal, meaning the user chose nobody.
    if (!gImagingLookup->PatientListing(text.trimmed(), Corvane_Imaging::clsImagingLookup::ListAdmittedPatients,
                                        true)) {
        return {};
    }
    const Corvane_Imaging::clsPatientRecord &record = gImagingLookup->Inpatient();
    // The account check runs before the patient is built, so a refused outcome never carries a
    // patient.
    if (std::optional<WardRefusal> refusal = confinedAccountRefusal(record.IdNumber)) {
        return {std::nullopt, refusal};
    }
    WardPatient patient;
    patient.hospNum = record.HospitalNumber;
    patient.idNum = record.IdNumber;
    // The confined form is "Last, First" with the middle name appended directly, e.g. "Reyes,
    // AnaMaria" for last "Reyes", first "Ana" and middle "Maria". The out-patient form below puts
    // " , " and a space between the parts instead.
    patient.name = record.LastName + QStringLiteral(", ") + record.FirstName + record.MiddleName;
    patient.room = record.RoomClassID;
    patient.doctorCode = attendingDoctor(record.IdNumber);
    return {patient, std::nullopt};
}

WardPatientSelection::Outcome WardPatientSelection::selectOutPatient(const QString &text)
{
    clsOutPatientSearch search;
    // The typed text reaches the search only when the kind searches by name; otherwise an empty
    // string is passed, so the search starts from its picker.
    if (!search.ValidatePatient(m_kind.outPatientSearchByName ? text : QString())) {
        return {};
    }
    // The checks run in order: closed bill, then cash basis, then revoked. The first that applies
    // is the only refusal returned.
    if (!search.BillingDate().isEmpty()) {
        return {
            std::nullopt,
            WardRefusal {QStringLiteral("Cannot post charges because the patient's account has already been closed. "
                                        "\nPlease contact BILLING DEPARTMENT for further instructions."),
                         ui::Icon::Exclamation, QStringLiteral("Closed Bill")}};
    }
    if (m_kind.outPatientCashBasisCheck && outPatientUnderCashBasis(search.IdNumber())) {
        return {std::nullopt,
                WardRefusal {QStringLiteral(
                                 "Cannot post charges because the patient's account has been made under cash basis. "),
                             ui::Icon::Information, MessageTitle}};
    }
    if (IsRegistrationRevoked(search.IdNumber())) {
        return {
            std::nullopt,
            WardRefusal {QStringLiteral("Patient's Registration is Revoked."), ui::Icon::Information, MessageTitle}};
    }
    WardPatient patient;
    patient.hospNum = search.HospitalNumber();
    patient.idNum = search.IdNumber();
    patient.name
        = search.LastName() + QStringLiteral(" , ") + search.FirstName() + QLatin1Char(' ') + search.MiddleName();
    patient.room = QStringLiteral("OPD");
    patient.outPatient = true;
    return {patient, std::nullopt};
}

bool WardPatientSelection::IsRegistrationRevoked(const QString &visitNumber)
{
    db::Recordset visit = m_connection.open(
        QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {visitNumber.trimmed()});
    // A visit missing from tbOutPatient counts as revoked, just like an "R" status. The status is
    // trimmed first, so a padded value such as "R " still matches.
    const bool revoked = visit.Eof() || visit[QStringLiteral("OPDStatus")].toString().trimmed() == QLatin1String("R");
    visit.Close();
    return revoked;
}

// Cash basis wins over a closed account; an admission without flags, or with empty ones, may be charged.
std::optional<WardRefusal> WardPatientSelection::confinedAccountRefusal(const QString &idNum)
{
    db::Recordset flags = m_connection.open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"),
                                            {idNum.trimmed()});
    std::optional<WardRefusal> refusal;
    if (!flags.Eof()) {
        // flag() returns an empty optional for a null column, and an empty optional compares
        // unequal to both 1 and 0, so null flags never refuse. Only an Askcashbasis value of
        // exactly 1 refuses here, e.g. 2 does not, and Askcashbasis is checked before OkeyPH.
        if (flag(flags, "Askcashbasis") == 1) {
            refusal = WardRefusal {QStringLiteral("Patient's account has been placed under cash basis."),
                                   ui::Icon::Information, MessageTitle};
        } else if (flag(flags, "OkeyPH") == 0) {
            refusal = WardRefusal {QStringLiteral("Patient's account has already been closed."), ui::Icon::Information,
                                   MessageTitle};
        }
    }
    flags.Close();
    return refusal;
}

bool WardPatientSelection::outPatientUnderCashBasis(const QString &idNum)
{
    db::Recordset flags = m_connection.open(
        QStringLiteral("SELECT AskCashbasis FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ?"), {idNum.trimmed()});
    const std::optional<qint64> cashBasis = flags.Eof() ? std::nullopt : flag(flags, "AskCashbasis");
    flags.Close();
    // A missing row or a null column counts as 0, meaning not cash basis. Any nonzero value
    // refuses, e.g. 2 does, unlike the confined check's exact comparison with 1.
    return cashBasis.value_or(0) != 0;
}

QString WardPatientSelection::attendingDoctor(const QString &idNum)
{
    // Reads the global person lookup rather than the connection. Returns "" when that lookup is
    // missing or the admission does not validate.
    if (!gPersonLookup || !gPersonLookup->ValidateAdmission(idNum.trimmed())) {
        return QString();
    }
    return gPersonLookup->Admission().AttendingDoctor1.Code;
}

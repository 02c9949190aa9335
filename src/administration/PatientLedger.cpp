// The patient ledger's values and report.
#include "administration/PatientLedger.h"

#include "core/ReportRoutines.h"
#include "lookup/clsOutPatientSearch.h"
#include "platform/report/Report.h"
#include "platform/suite/PersonAdmission.h"
#include "platform/value/Format.h"

namespace {

QString fullName(const QString &last, const QString &first, const QString &middle)
{
    // The parts are not trimmed. For ("DOE", "JOHN", "") the result is "DOE, JOHN " with a
    // trailing space.
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

QString joined(const QString &first, const QString &second)
{
    // The space is always added, even when a part is empty. For ("", "X") the result is " X".
    return first + QLatin1Char(' ') + second;
}

// "Personal" for an account without a company.
QString companyOrPersonal(const QString &company)
{
    // An empty company name becomes "Personal"; any other text is used as it is.
    return company.isEmpty() ? QStringLiteral("Personal") : company;
}

// A date of the person lookup as "mm/dd/yyyy hh:mm:ss AMPM"; "" when it holds none.
QString ledgerDate(const QString &date)
{
    // A text that does not parse as a date and time gives "" instead of a reformatted value.
    const std::optional<QDateTime> when = format::parseDateTime(date);
    return when ? format::mmddyyyyhhmmssAMPM(*when) : QString();
}

} // namespace

// These are the fourteen keys that ofAdmission and ofVisit fill, written in upper case. Two of
// them carry a leading "@".
const QStringList PatientLedger::ParameterNames {
    QStringLiteral("@IDNUM"),         QStringLiteral("@PATIENTTYPE"), QStringLiteral("COMPANYNAME"),
    QStringLiteral("COMPANYADDRESS"), QStringLiteral("TIN"),          QStringLiteral("PATIENT"),
    QStringLiteral("HOUSEBRGY"),      QStringLiteral("TOWNPROVINCE"), QStringLiteral("ACCOUNTNO"),
    QStringLiteral("COMPANY"),        QStringLiteral("HOSPNUM"),      QStringLiteral("ROOM"),
    QStringLiteral("ADMITTED"),       QStringLiteral("DISCHARGED"),
};

const QString PatientLedger::TemplateName = QStringLiteral("PatientLedger.RPT");

// The patient type is "I". TIN is always empty. Both dates pass through ledgerDate, so one that
// does not parse prints as "".
PatientLedger::Values PatientLedger::ofAdmission(const Corvane_Lookup::clsAdmission &admission,
                                                 const QString &hospitalName, const QString &hospitalAddress)
{
    const Corvane_Lookup::clsPatient &patient = admission.Patient;
    return {
        {QStringLiteral("@IDNUM"), admission.IdNumber},
        {QStringLiteral("@PATIENTTYPE"), QStringLiteral("I")},
        {QStringLiteral("COMPANYNAME"), hospitalName},
        {QStringLiteral("COMPANYADDRESS"), hospitalAddress},
        {QStringLiteral("TIN"), QString()},
        {QStringLiteral("PATIENT"), fullName(patient.LastName, patient.FirstName, patient.MiddleName)},
        {QStringLiteral("HOUSEBRGY"), joined(patient.Address.HouseStreet, patient.Address.Barangay)},
        {QStringLiteral("TOWNPROVINCE"), joined(patient.Address.Town, patient.Address.Province)},
        {QStringLiteral("ACCOUNTNO"), admission.Account.AccountNumber},
        {QStringLiteral("COMPANY"), companyOrPersonal(admission.Account.Company)},
        {QStringLiteral("HOSPNUM"), admission.HospitalNumber},
        {QStringLiteral("ROOM"), admission.Room.RoomID},
        {QStringLiteral("ADMITTED"), ledgerDate(admission.AdmissionDate)},
        {QStringLiteral("DISCHARGED"), ledgerDate(admission.dischargeDate)},
    };
}

// The patient type is "O" and the room is always "OPD". The dates are the visit's date and time
// texts joined with a space, not reformatted, unlike ofAdmission.
PatientLedger::Values PatientLedger::ofVisit(const clsOutPatientSearch &visit, const QString &idNum,
                                             const QString &lastName, const QString &firstName,
                                             const QString &middleName, const QString &hospitalName,
                                             const QString &hospitalAddress)
{
    return {
        {QStringLiteral("@IDNUM"), idNum},
        {QStringLiteral("@PATIENTTYPE"), QStringLiteral("O")},
        {QStringLiteral("COMPANYNAME"), hospitalName},
        {QStringLiteral("COMPANYADDRESS"), hospitalAddress},
        {QStringLiteral("TIN"), QString()},
        {QStringLiteral("PATIENT"), fullName(lastName, firstName, middleName)},
        {QStringLiteral("HOUSEBRGY"), joined(visit.HouseStreet(), visit.Barangay())},
        {QStringLiteral("TOWNPROVINCE"), joined(visit.Town(), visit.Province())},
        {QStringLiteral("ACCOUNTNO"), visit.AccountNum()},
        {QStringLiteral("COMPANY"), companyOrPersonal(visit.Company())},
        {QStringLiteral("HOSPNUM"), visit.HospitalNumber()},
        {QStringLiteral("ROOM"), QStringLiteral("OPD")},
        {QStringLiteral("ADMITTED"), joined(visit.AdmDate(), visit.AdmTime())},
        {QStringLiteral("DISCHARGED"), joined(visit.DcrDate(), visit.DcrTime())},
    };
}

std::shared_ptr<report::Report> PatientLedger::open(const Values &values)
{
    // ReportPath resolves the template name to its file.
    std::shared_ptr<report::Report> ledger = report::Report::open(ReportPath(TemplateName));
    // Each table is logged on to NUCLEAR before the parameters are set.
    for (report::Table &table : ledger->tables()) {
        LogOnReportTable(table, QStringLiteral("NUCLEAR"));
    }
    setParameters(*ledger, values);
    return ledger;
}

void PatientLedger::setParameters(report::Report &report, const Values &values)
{
    // Each of the report's own parameter names is looked up upper-cased, so a field named
    // "Patient" takes the "PATIENT" value. Keys the report does not name are ignored.
    for (const QString &name : report.parameterNames()) {
        const auto value = values.constFind(name.toUpper());
        if (value != values.constEnd()) {
            // The value is set under the report's own spelling of the name, not the upper-cased
            // key.
            report.setParameter(name, *value);
        }
    }
}

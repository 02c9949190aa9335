// The patient ledger: the fourteen values it gives its report by name, for an admission and for a
// visit; a report field of any other name left unset; and the ledger of an admission with charges,
// payments and a cancellation, with its running balance and totals.
#include "administration/PatientLedger.h"

#include "CancellationFixture.h"
#include "core/ReportRoutines.h"
#include "lookup/clsOutPatientSearch.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/Report.h"
#include "platform/suite/PersonAdmission.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Both tests pass this name and address into the values, and the rendered ledger is expected to
// show the name.
const QString Hospital = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
const QString Address = QStringLiteral("1 Rizal Ave");

// Builds the same patient, room, account number and admission date on every call; only the
// account's company and the discharge date vary. An empty company comes out as "Personal" and an
// empty discharge date stays empty.
Corvane_Lookup::clsAdmission admission(const QString &company, const QString &discharged)
{
    Corvane_Lookup::clsAdmission a;
    a.IdNumber = QStringLiteral("260001");
    a.HospitalNumber = QStringLiteral("H0001");
    // The unpadded "12/1/2026 8:30:00 AM" is expected back as "12/01/2026 08:30:00 AM", so month,
    // day and hour are zero-padded in ADMITTED.
    a.AdmissionDate = QStringLiteral("12/1/2026 8:30:00 AM");
    a.dischargeDate = discharged;
    a.Patient.LastName = QStringLiteral("DELA PAZ");
    a.Patient.FirstName = QStringLiteral("ROSA");
    a.Patient.MiddleName = QStringLiteral("MANALO");
    // The four address parts give two values: the first two joined by a space become HOUSEBRGY,
    // and the last two become TOWNPROVINCE.
    a.Patient.Address = {QStringLiteral("12 Mabini St"), QStringLiteral("San Roque"), QStringLiteral("TARLAC CITY"),
                         QStringLiteral("TARLAC")};
    a.Room.RoomID = QStringLiteral("301");
    a.Account = {QStringLiteral("ACC-77"), company};
    return a;
}

} // namespace

TEST(PatientLedgerValues, anAdmissionsFourteenValues)
{
    const PatientLedger::Values values = PatientLedger::ofAdmission(admission(QString(), QString()), Hospital, Address);
    const PatientLedger::Values expected {
        {"@IDNUM", "260001"},
        {"@PATIENTTYPE", "I"},
        {"COMPANYNAME", Hospital},
        {"COMPANYADDRESS", Address},
        {"TIN", ""},
        {"PATIENT", "DELA PAZ, ROSA MANALO"},
        {"HOUSEBRGY", "12 Mabini St San Roque"},
        {"TOWNPROVINCE", "TARLAC CITY TARLAC"},
        {"ACCOUNTNO", "ACC-77"},
        {"COMPANY", "Personal"},
        {"HOSPNUM", "H0001"},
        {"ROOM", "301"},
        {"ADMITTED", "12/01/2026 08:30:00 AM"},
        {"DISCHARGED", ""},
    };
    EXPECT_EQ(values, expected);
    // The key count must equal the length of ParameterNames, which ties the fourteen expected keys
    // to that list.
    EXPECT_EQ(QStringList(values.keyBegin(), values.keyEnd()).size(), PatientLedger::ParameterNames.size());

    // With a company set, COMPANY is that name as given. The discharge date is padded like the
    // admission date: "12/4/2026 5:05:00 PM" becomes "12/04/2026 05:05:00 PM".
    const PatientLedger::Values discharged = PatientLedger::ofAdmission(
        admission(QStringLiteral("ACME CORP."), QStringLiteral("12/4/2026 5:05:00 PM")), Hospital, Address);
    EXPECT_EQ(discharged[QStringLiteral("COMPANY")], QStringLiteral("ACME CORP."));
    EXPECT_EQ(discharged[QStringLiteral("DISCHARGED")], QStringLiteral("12/04/2026 05:05:00 PM"));
}

// The values go to the fields by upper-cased name; a field of another name keeps no value.
TEST(PatientLedgerValues, onlyFieldsOfTheFourteenNamesAreSet)
{
    // The report is a JSON header naming four parameters in mixed case, then a "---" line, then a
    // body that prints one of them.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Ledger.RPT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"title": "t", "parameters": ["@idnum", "Patient", "Remarks", "company"]}
---
[{"text": "{{param.Patient}}"}]
)");
    file.close();
    const std::shared_ptr<report::Report> ledger = report::Report::open(file.fileName());
    // "@idnum", "Patient" and "company" receive the values of "@IDNUM", "PATIENT" and "COMPANY".
    // "Remarks" has no counterpart among the fourteen.
    PatientLedger::setParameters(*ledger,
                                 PatientLedger::ofAdmission(admission(QString(), QString()), Hospital, Address));
    EXPECT_EQ(ledger->parameterValue(QStringLiteral("@idnum")), Value(QStringLiteral("260001")));
    EXPECT_EQ(ledger->parameterValue(QStringLiteral("Patient")), Value(QStringLiteral("DELA PAZ, ROSA MANALO")));
    EXPECT_EQ(ledger->parameterValue(QStringLiteral("company")), Value(QStringLiteral("Personal")));
    // An unset parameter value tests false.
    EXPECT_FALSE(ledger->parameterValue(QStringLiteral("Remarks")));
}

namespace {

// Points the reports folder at the source tree's Reports directory, taken from VINTREL_SOURCE_DIR,
// so that PatientLedger::open and render find the ledger report.
class LedgerTest : public CancellationTest
{
protected:
    LedgerTest()
    {
        SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
    }
    // Clears the folder again so that a later test does not inherit it.
    ~LedgerTest() override { SetReportsFolder(QString()); }
};

} // namespace

// The out-patient values come from the visit search; room "OPD", type "O".
TEST_F(LedgerTest, aVisitsValues)
{
    // The visit row holds its dates as "yyyy-MM-dd hh:mm:ss". The expected ADMITTED and DISCHARGED
    // are built from the date and time the search returns, joined by a space, not from this raw
    // text.
    data.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                {{"IdNum", "500002B"},
                 {"HospNum", "H0001"},
                 {"AdmDate", "2026-12-05 08:00:00"},
                 {"DcrDate", "2026-12-05 11:30:00"},
                 {"AccountNum", "H0001"}});
    clsOutPatientSearch visit;
    ASSERT_TRUE(visit.ValidatePatient(QStringLiteral("500002B")));
    const PatientLedger::Values values = PatientLedger::ofVisit(
        visit, visit.IdNumber(), visit.LastName(), visit.FirstName(), visit.MiddleName(), Hospital, Address);
    EXPECT_EQ(values[QStringLiteral("@IDNUM")], QStringLiteral("500002B"));
    EXPECT_EQ(values[QStringLiteral("@PATIENTTYPE")], QStringLiteral("O"));
    EXPECT_EQ(values[QStringLiteral("ROOM")], QStringLiteral("OPD"));
    EXPECT_EQ(values[QStringLiteral("PATIENT")], QStringLiteral("DELA PAZ, ROSA MANALO"));
    EXPECT_EQ(values[QStringLiteral("COMPANY")], QStringLiteral("Personal"));
    EXPECT_EQ(values[QStringLiteral("ADMITTED")], visit.AdmDate() + QLatin1Char(' ') + visit.AdmTime());
    EXPECT_EQ(values[QStringLiteral("DISCHARGED")], visit.DcrDate() + QLatin1Char(' ') + visit.DcrTime());
    // Like an admission, a visit yields no key beyond the ParameterNames list.
    EXPECT_EQ(values.size(), PatientLedger::ParameterNames.size());
}

// An exam, a supply, a reader's fee, a line paid at the cashier and a cancelled exam: each on its own
// line with the running balance; what was paid or cancelled nets to nothing.
TEST_F(LedgerTest, theLedgerOfAnAdmission)
{
    // The charges total 1,500 + 11 + 800 + 1,500 + 2,500 = 6,311.00. The payment of 1,500 and the
    // cancelled 2,500 make 4,000.00 of credits, which leaves 2,311.00. Five charges plus the
    // payment and cancellation lines give seven lines.
    inPatientExam(); // 1,500.00
    inPatientSupply(); // 11.00
    inPatientWardFee(); // 800.00
    inPatientCashBasis(); // 1,500.00 paid under OR778899
    const qint64 cancelled = inPatientWardExam(); // 2,500.00, cancelled
    // Marks the ward exam cancelled straight in tbNucMaster, with status 'R' and a cancel date, so
    // the ledger shows a CANCELLED line without running the cancellation.
    data.connection().execute(
        QStringLiteral("UPDATE tbNucMaster SET RequestStatus = 'R', CancelDate = ? WHERE RequestNum = ?"),
        {QStringLiteral("2026-12-05 15:00:00"), cancelled});

    const std::shared_ptr<report::Report> ledger
        = PatientLedger::open(PatientLedger::ofAdmission(admission(QString(), QString()), Hospital, Address));
    const QString text = ledger->render().plainText();
    for (const char *shown : {"ST. VINCENT GENERAL HOSPITAL", "PATIENT'S LEDGER", "DELA PAZ, ROSA MANALO",
                              "260001 (IN-PATIENT)", "Personal", "BONE SCAN (WHOLE BODY)", "PARACETAMOL 500MG TAB",
                              "PROFESSIONAL FEE - SANTOS, ANA LIM", "PAYMENT - OR OR778899", "CANCELLED: THYROID SCAN",
                              "Totals (7 line(s))", "6,311.00", "4,000.00", "2,311.00"}) {
        // On a miss, prints the missing string and the whole rendered text.
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << qPrintable(text);
    }
}

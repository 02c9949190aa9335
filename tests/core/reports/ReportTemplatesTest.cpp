// Every template of the Reports menu and the side-bar renders on the demo department and on an
// empty data folder, through the report routines, showing what its title promises.
#include "ReportsFixture.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "platform/report/Report.h"
#include "platform/value/Format.h"

namespace {

// One template with what it must show: values bind by position, demoShows must all appear on the
// demo department, emptyShows on an empty data folder.
struct TemplateCase
{
    const char *file;
    const char *database;
    QList<Value> values;
    // Shown on the demo department, and on an empty folder.
    QStringList demoShows;
    // The empty-folder text must not appear on the demo department unless demoShows lists it too.
    QString emptyShows;
};

class ReportTemplates : public ReportsFixture
{
protected:
    // The demo department dates its work from the machine's today; the reports cover its last 40 days.
    QList<TemplateCase> cases() const
    {
        // The dates come from the machine's today because loadDemo() without a day dates the demo
        // from it.
        const QDate today = QDate::currentDate();
        const QString start = format::shortDate(today.addDays(-40));
        const QString end = format::shortDate(today);
        // Unlike the printed pages these cases check single texts, so they hold whatever the
        // layout spacing is.
        return {
            {"NuclearTrans.RPT",
             "NUCLEAR",
             {start, end, Company, Address},
             {"NUCLEAR TRANSACTION REPORT", "BONE SCAN (WHOLE BODY)", "DIZON, ROBERTO MANALO",
              "SUMMARY BY PATIENT TYPE", "CASH PATIENTS"},
             "No transactions were made in this period."},
            {"NucStatisticalReport.RPT",
             "NUCLEAR",
             {start, end},
             {"STATISTICAL REPORT", "RENAL SCAN (DTPA) WITH GFR", "GRAND TOTAL"},
             "No procedures were done in this period."},
            {"NucCancelledProcedures.RPT",
             "NUCLEAR",
             {start, end},
             {"REPORT ON CANCELLED PROCEDURES", "GALLIUM-67 SCAN", "CUNANAN, BENJAMIN DAVID",
              "Total: 1 cancelled procedure(s)"},
             "No procedures were cancelled in this period."},
            {"NucExams.RPT",
             "NUCLEAR",
             {},
             {"LIST OF NUCLEAR PROCEDURES", "THYROID SCAN", "GENERAL NUCLEAR MEDICINE"},
             "The catalogue holds no procedures."},
            {"NuclearMonthlyReport.RPT",
             "NUCLEAR",
             {format::mmddyyyy(today.addDays(-40)), format::mmddyyyy(today), "3", Address},
             {"TRANSACTION REPORT \u2014 ALL PATIENTS", "CANCELLED", "RESULT SAVED"},
             "No transactions were made in this period."},
            {"NucMonthlyReport.RPT",
             "NUCLEAR",
             {start, end},
             {"MONTHLY PERFORMANCE REPORT", format::mmddyyyy(today)},
             "No procedures were done in this period."},
            {"NucMonthlyReportPerExam.RPT",
             "NUCLEAR",
             {start, end},
             {"Grouped by examination", "101 BONE SCAN (WHOLE BODY)"},
             "No procedures were done in this period."},
            {"NucRequestingDoctorreport.RPT",
             "NUCLEAR",
             {start, end},
             {"REQUESTING DOCTOR REPORT", "Subtotal:"},
             "No procedures were requested in this period."},
            {"NucDailyIncomeReport.RPT",
             "NUCLEAR",
             {"A", end},
             {"IN/OUT PATIENT CHARGES", "IN-PATIENT CHARGES"},
             "No charges were posted on this day."},
            {"NucDailyIncomeReport.RPT",
             "NUCLEAR",
             {"B", end},
             {"CASH PATIENTS", "OR0012345", "RAMIREZ, ELENA SISON"},
             "No cash payments were received on this day."},
            {"ReaderReport.RPT",
             "NUCLEAR",
             {Company, Address, start, end},
             {"READER'S FEE REPORT", "1,500.00"},
             "No reader's fees were charged in this period."},
            {"DoctorsCommisionReport.RPT",
             "CARDIO",
             {Company, Address, "NU", EmployeeName, start, end},
             {"DOCTOR'S COMMISSION REPORT", "READER'S FEE", "1,500.00", "Prepared by:\n" + EmployeeName},
             "No doctors' fees were charged in this period."},
            {"DoctorsCommisionPaid.RPT",
             "CARDIO",
             {start, end, "NU", Company, Address, EmployeeName},
             {"Based on payment date", "No doctors' fees were paid in this period."},
             "No doctors' fees were paid in this period."},
            {"GrandCensus_ZEL.RPT",
             "Patient_Data",
             {format::yyyymmdd(today)},
             {"ALL PATIENT CENSUS", "INTENSIVE CARE UNIT"},
             "No patients are admitted."},
            {"CensusByStation_Zel.RPT",
             "PATIENT_DATA",
             {format::mmddyyyy(today)},
             {"CENSUS BY STATION", "SUMMARY BY STATION", "INTENSIVE CARE UNIT"},
             "No patients are admitted."},
        };
    }

    // Renders in memory instead of printing, so gReport stays open after the call and the next
    // open replaces it.
    QString render(const TemplateCase &c)
    {
        const QString today = format::yyyymmdd(QDate::currentDate());
        // The census by station is refreshed for today, matching the dates in the census cases.
        gConnection->call(QStringLiteral("PATIENT_DATA..sp_adm_censusbystation"), {today, QString()});
        OpenReportFile(ReportPath(QString::fromUtf8(c.file)), QString::fromUtf8(c.database), c.values);
        if (gReport->subreportNames().contains(QStringLiteral("Summary"))) {
            OpenSubreportFile(QStringLiteral("Summary"), {"PATIENT_DATA", today});
        }
        const report::RenderedReport &rendered = gReport->render();
        // Even an empty report gives at least one page, where the empty-folder text is printed.
        EXPECT_GE(rendered.pageCount(), 1);
        return rendered.plainText();
    }
};

} // namespace

TEST_F(ReportTemplates, EachRendersTheDemoDepartment)
{
    loadDemo();
    for (const TemplateCase &c : cases()) {
        SCOPED_TRACE(c.file);
        const QString text = render(c);
        // Each template's header shows the company or the address set by the fixture or passed as
        // a value.
        EXPECT_TRUE(text.contains(Company) || text.contains(Address)) << text.toStdString();
        for (const QString &expected : c.demoShows) {
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        }
        // DoctorsCommisionPaid lists its empty text among demoShows, so this absence check is
        // skipped for it.
        if (!c.demoShows.contains(c.emptyShows)) {
            EXPECT_FALSE(text.contains(c.emptyShows)) << text.toStdString();
        }
    }
}

TEST_F(ReportTemplates, EachRendersAnEmptyFolder)
{
    // Without loadDemo the data folder holds only what the fixture put there, so each template
    // prints its empty text.
    for (const TemplateCase &c : cases()) {
        SCOPED_TRACE(c.file);
        const QString text = render(c);
        EXPECT_TRUE(text.contains(c.emptyShows)) << text.toStdString();
    }
}

TEST_F(ReportTemplates, TheTransactionReportAddsUpToTheCentavo)
{
    // Three lines whose amounts a binary fraction cannot hold; the day's and the grand total are exact.
    for (int i = 1; i <= 3; ++i) {
        // Three lines of 0.10: added as binary doubles 0.1 + 0.1 + 0.1 gives 0.30000000000000004,
        // so "0.30" in both totals shows the amounts are added exactly.
        data.insert(QStringLiteral("tbNucMaster"),
                    {{"RequestNum", i},
                     {"HospNum", "0000101"},
                     {"IdNum", "100101"},
                     {"ItemID", "101"},
                     {"RevenueID", "NU"},
                     {"Amount", "0.10"},
                     {"RefNum", "C900J"},
                     {"TransDate", "12/05/2026 10:00:00 AM"}});
    }
    // The fourth line has RequestStatus "R"; its 1234567.89 would change both totals if it were
    // counted, and its RefNum must not appear.
    data.insert(QStringLiteral("tbNucMaster"),
                {{"RequestNum", 4},
                 {"HospNum", "0000101"},
                 {"IdNum", "100101"},
                 {"ItemID", "101"},
                 {"RevenueID", "NU"},
                 {"Amount", "1234567.89"},
                 {"RefNum", "C901J"},
                 {"TransDate", "12/05/2026 11:00:00 AM"},
                 {"RequestStatus", "R"}});
    // The period is the single day 12/5/2026, the day of all four lines.
    OpenReportFile(ReportPath(QStringLiteral("NuclearTrans.RPT")), QStringLiteral("NUCLEAR"),
                   {"12/5/2026", "12/5/2026", Company, Address});
    const QString text = gReport->render().plainText();
    // The day's total reads "3 line(s)" and 0.30; the grand total repeats 0.30 after two counts of
    // 3.
    EXPECT_TRUE(text.contains(QStringLiteral("Total for 12/05/2026: 3 line(s)\n3\n0.30"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("GRAND TOTAL\n3\n3\n0.30"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("C901J"))) << "a cancelled line is no transaction";
}

TEST_F(ReportTemplates, CommissionsGoByTransactionDateOrByPaymentDate)
{
    // One doctor whose ID, 1001, is the ItemID of both fees below, and one admitted patient billed
    // on 12/02/2026.
    data.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                {{"DoctorID", "1001"}, {"LastName", "VILLANUEVA"}, {"FirstName", "ERNESTO"}});
    data.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                {{"HospNum", "0000101"}, {"LastName", "DIZON"}, {"FirstName", "ROBERTO"}});
    data.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                {{"IdNum", "100101"},
                 {"HospNum", "0000101"},
                 {"AdmDate", "11/08/2026 08:00:00 AM"},
                 {"BillingDate", "12/02/2026 09:00:00 AM"}});
    // A bone scan on slip C50J with the reader's fee billed on the same slip in November ...
    data.insert(QStringLiteral("tbNucMaster"),
                {{"RequestNum", 1},
                 {"HospNum", "0000101"},
                 {"IdNum", "100101"},
                 {"ItemID", "101"},
                 {"RevenueID", "NU"},
                 {"Amount", "8500.00"},
                 {"RefNum", "C50J"},
                 {"TransDate", "11/10/2026 10:00:00 AM"}});
    // The reader's fee is charged on 11/10/2026, the day of the bone scan on slip C50J.
    data.insert(QStringLiteral("BILLING..tbPatientCharges"),
                {{"PatientType", "I"},
                 {"IdNum", "100101"},
                 {"HospNum", "0000101"},
                 {"TransDate", "11/10/2026 10:00:00 AM"},
                 {"RefNum", "C50J"},
                 {"ItemID", "1001"},
                 {"RevenueID", "FN"},
                 {"Amount", "1500.00"}});
    // ... and a professional fee paid at the cashier for a walk-in's assessment in December.
    data.insert(QStringLiteral("BILLING..tbCashReceipt"),
                {{"ORNumber", "OR0077001"},
                 {"TransDate", "12/03/2026 09:30:00 AM"},
                 {"HospNum", "W1001"},
                 {"PatientName", "RAMIREZ, ELENA SISON"},
                 {"AssessmentNum", "NU7"},
                 {"RevenueID", "MD"},
                 {"ItemID", "1001"},
                 {"Amount", "800.00"}});

    // Each render opens the template on CARDIO and renders it in memory.
    const auto render = [](const char *file, const QList<Value> &values) {
        OpenReportFile(ReportPath(QString::fromUtf8(file)), QStringLiteral("CARDIO"), values);
        return gReport->render().plainText();
    };
    // By transaction date November holds only the 1,500.00 reader's fee; the cash receipt falls in
    // December.
    const QString november
        = render("DoctorsCommisionReport.RPT", {Company, Address, "NU", EmployeeName, "11/1/2026", "11/30/2026"});
    EXPECT_TRUE(november.contains(QStringLiteral("Total for DR. VILLANUEVA, ERNESTO: 1 fee(s)\n1,500.00")))
        << november.toStdString();
    // December has no fee charged by transaction date, so the empty text is shown.
    const QString december
        = render("DoctorsCommisionReport.RPT", {Company, Address, "NU", EmployeeName, "12/1/2026", "12/31/2026"});
    EXPECT_TRUE(december.contains(QStringLiteral("No doctors' fees were charged in this period.")))
        << december.toStdString();

    // By payment date both fees fall in December: the bill under the patient's billing date
    // 12/02/2026 and the receipt under 12/03/2026, so 1,500.00 + 800.00 = 2,300.00 in 2 fees.
    const QString paid
        = render("DoctorsCommisionPaid.RPT", {"12/1/2026", "12/31/2026", "NU", Company, Address, EmployeeName});
    for (const char *expected :
         {"12/02/2026\nBILL\nC50J\nDIZON, ROBERTO", "12/03/2026\nO.R. OR0077001\nNU7\nRAMIREZ, ELENA SISON",
          "Total for DR. VILLANUEVA, ERNESTO: 2 fee(s)\n2,300.00"}) {
        EXPECT_TRUE(paid.contains(QString::fromUtf8(expected))) << expected << "\n" << paid.toStdString();
    }
}

// The report routines: opening with values by position, subreports, logging tables on through
// the program's connection, direct print to the sink or the print folder, and the viewer.
#include "core/ReportRoutines.h"

#include "ReportsFixture.h"
#include "core/Globals.h"
#include "core/frmReportViewer.h"
#include "platform/report/PageArea.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/suite/clsOperator.h"
#include "support/ProgressCancel.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture with one patient and one nuclear transaction; the later expectations "DIZON, ROBERTO",
// "100101", "C4321J" and "8,500.00" come from these rows.
class ReportRoutines : public ReportsFixture
{
protected:
    ReportRoutines()
    {
        // The patient's name is kept in the patient master under PATIENT_DATA, apart from the
        // transaction row.
        data.insert(
            QStringLiteral("PATIENT_DATA..tbMaster"),
            {{"HospNum", "0000101"}, {"LastName", "DIZON"}, {"FirstName", "ROBERTO"}, {"MiddleName", "MANALO"}});
        data.insert(QStringLiteral("tbNucMaster"),
                    {{"RequestNum", 77},
                     {"HospNum", "0000101"},
                     {"IdNum", "100101"},
                     {"ItemID", "101"},
                     {"RevenueID", "NU"},
                     {"Amount", "8500.00"},
                     {"RefNum", "C4321J"},
                     {"TransDate", "12/05/2026 10:12:00 AM"}});
    }

    void openTransactions()
    {
        // Four values by position: the first and last day of December, then the company and the
        // address.
        OpenReportFile(ReportPath(QStringLiteral("NuclearTrans.RPT")), QStringLiteral("NUCLEAR"),
                       {"12/1/2026", "12/31/2026", Company, Address});
    }
};

} // namespace

TEST_F(ReportRoutines, OpenGivesHeaderTextsLogsTablesOnAndBindsByPosition)
{
    // The file name is lowercase and the database mixed case; only two values are given, so a
    // third parameter stays without a value.
    OpenReportFile(ReportPath(QStringLiteral("nucleartrans.rpt")), QStringLiteral("Nuclear"),
                   {"12/1/2026", "12/31/2026"});
    ASSERT_TRUE(gReport);
    // The header texts match the company and address the fixture set, although none of the values
    // passed here carry them.
    EXPECT_EQ(gReport->hospitalName(), Company);
    EXPECT_EQ(gReport->hospitalAddress(), Address);
    // parameterValue counts from zero: index 1 is the second value, "12/31/2026".
    EXPECT_EQ(gReport->parameterValue(1)->toString(), QStringLiteral("12/31/2026"));
    EXPECT_FALSE(gReport->parameterValue(2).has_value());
    ASSERT_FALSE(gReport->tables().empty());
    for (const report::Table &table : gReport->tables()) {
        EXPECT_EQ(table.logOnDatabase(), QStringLiteral("Nuclear"));
        // Every table logs on with the database name exactly as passed, "Nuclear", and shares the
        // program's connection.
        EXPECT_TRUE(table.connection() && *table.connection() == *gConnection);
    }
    // The stored locations stay as the template has them.
    EXPECT_EQ(gReport->tables().front().location(), QStringLiteral("NUCLEAR.dbo.tbNucMaster"));

    // A missing template leaves the report that was open.
    const auto previous = gReport;
    // A missing template throws ReportError whose message starts with the template's name.
    try {
        OpenReportFile(ReportPath(QStringLiteral("NoSuchReport.RPT")), QStringLiteral("NUCLEAR"), {});
        ADD_FAILURE() << "a missing template opened";
    } catch (const report::ReportError &error) {
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("The report template \"NoSuchReport.RPT\" was not found")));
    }
    // The shared pointer is the same object as before the failed open.
    EXPECT_EQ(gReport, previous);
}

TEST_F(ReportRoutines, SubreportTablesPointAtTheOperatorsDatabase)
{
    // Signing in creates the session whose Database() the subreport's tables take.
    signIn();
    OpenReportFile(ReportPath(QStringLiteral("CensusByStation_Zel.RPT")), QStringLiteral("PATIENT_DATA"),
                   {"12/05/2026"});
    OpenSubreportFile(QStringLiteral("Summary"), {"PATIENT_DATA", "2026/12/05"});
    report::Report &summary = gReport->subreport(QStringLiteral("Summary"));
    EXPECT_EQ(summary.parameterValue(0)->toString(), QStringLiteral("PATIENT_DATA"));
    EXPECT_EQ(summary.parameterValue(1)->toString(), QStringLiteral("2026/12/05"));
    const QString database = gSession->Database();
    // The subreport's table goes to the session's database even though "PATIENT_DATA" was passed
    // as a value.
    EXPECT_EQ(summary.tables().front().location(), database + QStringLiteral(".dbo.tbCensusByStation"));
    EXPECT_EQ(summary.tables().front().logOnDatabase(), database);
    // A subreport name the template does not hold throws.
    EXPECT_THROW(OpenSubreportFile(QStringLiteral("Detail"), {}), report::ReportError);
}

TEST_F(ReportRoutines, LogOnReportTablePointsOneTableThroughTheProgramsConnection)
{
    // A table built straight from a location, outside any report.
    report::Table table(QStringLiteral("LEDGER.dbo.tbLedger"));
    // The test counts a null answer as success.
    EXPECT_TRUE(LogOnReportTable(table, QStringLiteral("NUCLEAR")).isNull());
    // The database part of the location is replaced: "LEDGER.dbo.tbLedger" becomes
    // "NUCLEAR.dbo.tbLedger", unlike OpenReportFile, which leaves the template's locations as they
    // are.
    EXPECT_EQ(table.location(), QStringLiteral("NUCLEAR.dbo.tbLedger"));
    EXPECT_EQ(table.logOnDatabase(), QStringLiteral("NUCLEAR"));
    EXPECT_TRUE(table.connection() && *table.connection() == *gConnection);
}

TEST_F(ReportRoutines, DirectPrintHandsTheSinkTheReportAndForgetsIt)
{
    RecordingPrintSink sink;
    openTransactions();
    // In direct print the caption and the first argument are not used; the job goes to the sink.
    ShowReport(false, QStringLiteral("unused caption"), true);

    // After direct print gReport is cleared and no viewer was shown modally.
    EXPECT_FALSE(gReport);
    EXPECT_TRUE(ui.modalsShown().isEmpty());
    ASSERT_EQ(sink.jobs().size(), 1);
    const QString text = sink.jobs().front().text();
    for (const char *expected : {"MERCY GENERAL HOSPITAL", "NUCLEAR TRANSACTION REPORT", "C4321J", "DIZON, ROBERTO",
                                 "100101", "8,500.00", "Page 1 of 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // LastDirectPrint answers where the most recent direct print went; with the recording sink it
    // counts as a printer.
    EXPECT_TRUE(LastDirectPrint().toPrinter());
}

TEST_F(ReportRoutines, DirectPrintWithoutAPrinterWritesAPdfIntoThePrintFolder)
{
    // On a machine with a default printer the job would go there, so there is nothing to check in
    // the folder.
    if (report::PrintSink::production().hasPrinter()) {
        GTEST_SKIP() << "this machine has a default printer";
    }
    QTemporaryDir printFolder;
    // The print folder comes from this variable, which is unset right after the print so later
    // tests do not write into the temporary folder.
    qputenv("VINTREL_PRINT_DIR", printFolder.path().toUtf8());
    openTransactions();
    ShowReport(false, QString(), true);
    qunsetenv("VINTREL_PRINT_DIR");

    const QStringList files = QDir(printFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(pdfFileText(QDir(printFolder.path()).filePath(files.front())).contains(QStringLiteral("C4321J")));
    const report::PrintResult printed = LastDirectPrint();
    EXPECT_FALSE(printed.toPrinter());
    EXPECT_EQ(printed.pdfPath, QDir(printFolder.path()).filePath(files.front()));
    // The message starts "Saved as " when the print went to a file.
    EXPECT_TRUE(printed.message().startsWith(QStringLiteral("Saved as "))) << printed.message().toStdString();
    EXPECT_FALSE(gReport);
}

TEST_F(ReportRoutines, TheViewerShowsTheReportAndClearsItOnClose)
{
    openTransactions();
    const auto shown = gReport;
    bool scripted = false;
    // The script runs while the viewer is modal, so gReport is still the opened report inside it.
    ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
        scripted = true;
        EXPECT_EQ(gReport, shown);
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Nuclear Transaction Report"));
        EXPECT_EQ(viewer.CRViewer1->reportSource(), shown);
        // The viewer opens at the page's width.
        EXPECT_EQ(viewer.CRViewer1->zoom(), report::ReportView::FitWidth);
        EXPECT_TRUE(viewer.CRViewer1->displayGroupTree());
        EXPECT_TRUE(viewer.CRViewer1->enableGroupTree());
        EXPECT_EQ(viewer.CRViewer1->pageCount(), 1);
        viewer.close();
    });
    // The first argument true shows the group tree; the later shows pass false and their checks
    // expect it hidden.
    ShowReport(true, QStringLiteral("Nuclear Transaction Report"), false);
    EXPECT_TRUE(scripted);
    // Closing the viewer clears gReport.
    EXPECT_FALSE(gReport);

    // Each show has a viewer of its own: a mark left on the first is not on the second.
    openTransactions();
    ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
        EXPECT_FALSE(viewer.CRViewer1->displayGroupTree());
        // A property set on one viewer would still be there if the next show reused the same
        // viewer.
        EXPECT_FALSE(viewer.property("seen").isValid());
        viewer.setProperty("seen", true);
        viewer.unload();
    });
    ShowReport(false, QStringLiteral("First"), false);
    openTransactions();
    ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
        EXPECT_FALSE(viewer.property("seen").isValid());
        viewer.unload();
    });
    ShowReport(false, QStringLiteral("Second"), false);
    // Three viewers were shown modally in this test, one per ShowReport.
    EXPECT_EQ(ui.modalsShown().count(QStringLiteral("frmReportViewer")), 3);
}

TEST_F(ReportRoutines, TheViewerOpensAtThePagesWidthAndEscapeClosesIt)
{
    openTransactions();
    bool scripted = false;
    ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
        scripted = true;
        // Processing events lets the viewer lay out its page before it is measured.
        QApplication::processEvents();
        report::PageArea *area = viewer.CRViewer1->pageArea();
        // At page width the page spans the viewport less a gap on each side, within 2 pixels.
        EXPECT_NEAR(area->pageSize().width(), area->viewport()->width() - 2 * report::PageArea::Gap, 2.0);
        EXPECT_GT(area->pageSize().width(), 600);
        QTest::keyClick(area, Qt::Key_Escape);
        EXPECT_FALSE(viewer.isLoaded());
    });
    ShowReport(false, QStringLiteral("Nuclear Transaction Report"), false);
    EXPECT_TRUE(scripted);
    EXPECT_FALSE(gReport);
}

TEST_F(ReportRoutines, AReportThatCannotBeReadOpensNoViewer)
{
    openTransactions();
    // With the connection closed the report cannot read its rows; ShowReport throws an error
    // naming the template and clears gReport.
    gConnection->Close();
    try {
        ShowReport(false, QStringLiteral("Nuclear Transaction Report"), false);
        ADD_FAILURE() << "a report without its data was shown";
    } catch (const report::ReportError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("NuclearTrans.RPT"))) << error.message().toStdString();
    }
    EXPECT_FALSE(gReport);
    EXPECT_TRUE(ui.modalsShown().isEmpty());
}

// Cancel while a long report is read: no viewer opens, the report is forgotten and the clerk is told.
TEST_F(ReportRoutines, CancelWhileALongReportIsReadOpensNoViewer)
{
    // The recursive count from 1000 to 21000 adds 20001 rows, each with its own RefNum, so reading
    // the report takes long enough for a cancel.
    gConnection->execute(QStringLiteral(
        "INSERT INTO tbNucMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, RefNum, TransDate) "
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 21000) "
        "SELECT i, '0000101', '100101', '101', 'NU', 100000000, 'C' || i || 'J', '2026-12-02 10:00:00' "
        "FROM n"));
    openTransactions();
    // The test expects cancel to have been pressed by the time ShowReport returns.
    const ProgressCancel clerk;
    // The cancelled report is reported in an information message titled "Message" that names the
    // caption.
    ui.expectMessage(QStringLiteral("The report \"Nuclear Transaction Report\" was cancelled."))
        .withIcon(ui::Icon::Information)
        .withTitle("Message");
    ShowReport(false, QStringLiteral("Nuclear Transaction Report"), false);
    EXPECT_TRUE(clerk.pressed());
    EXPECT_FALSE(gReport);
    EXPECT_TRUE(ui.modalsShown().isEmpty());
}

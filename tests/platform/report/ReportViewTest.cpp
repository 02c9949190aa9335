// The viewer widget: page buttons forward and back show that page's rows, the zoom (page width
// from the first show, per cent), the group tree, print and export through their dialogs, and a
// viewer embedded in another window at 85 per cent, showing one report after another.
#include "platform/report/ReportView.h"

#include "TemplateFolder.h"
#include "platform/report/PageArea.h"
#include "platform/report/RenderProgress.h"
#include "platform/report/Report.h"
#include "support/Fakes.h"
#include "support/FileModes.h"
#include "support/Keyboard.h"
#include "support/ProgressCancel.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using report::Report;
using report::ReportView;

namespace {

std::shared_ptr<Report> numberedReport(TestDataFolder &data, TemplateFolder &folder, int rows)
{
    addRequests(data, 1, rows - 20, QStringLiteral("101"));
    addRequests(data, rows - 19, 20, QStringLiteral("205"));
    const auto report = Report::open(folder.write(QStringLiteral("Numbered.RPT"), numberedRequests()));
    report->setConnection(data.connection());
    return report;
}

// Tool-bar buttons are found by object name, so these names are how the tests reach them.
QToolButton *button(const ReportView &view, const char *name)
{
    return view.findChild<QToolButton *>(QLatin1String(name));
}

// The slips shown on a page, as the viewer paints it.
QStringList slipsOn(const ReportView &view, int page)
{
    QStringList slips;
    // pageRows takes a zero-based page index while `page` counts from one; index 1 is the second
    // column, which in the numbered template is Slip.
    for (const QStringList &row : view.reportSource()->render().pageRows(page - 1)) {
        slips << row[1];
    }
    return slips;
}

} // namespace

TEST(ReportViewer, PagingForwardAndBackShowsThatPagesRows)
{
    TestDataFolder data;
    TemplateFolder folder;
    ReportView view;
    view.resize(900, 700);
    view.setReportSource(numberedReport(data, folder, 400));
    view.show();
    view.viewReport();
    // 400 rows must give more than six pages, so the steps below land on distinct pages and last -
    // 1 is well away from the start.
    ASSERT_GT(view.pageCount(), 6);

    struct Step
    {
        const char *button;
        int page;
    };
    // Read only after viewReport, since the page count is known once the report is paged.
    const int last = view.pageCount();
    // Three pages forward, one back, a jump to the end, one back from it, then a jump to the
    // start; each entry is the page expected after that click.
    const QList<Step> steps = {{"btnNextPage", 2},     {"btnNextPage", 3},    {"btnNextPage", 4},
                               {"btnPreviousPage", 3}, {"btnLastPage", last}, {"btnPreviousPage", last - 1},
                               {"btnFirstPage", 1}};
    QString lastSlipBefore;
    for (const Step &step : steps) {
        button(view, step.button)->click();
        EXPECT_EQ(view.currentPage(), step.page) << step.button;
        // Grabbing the viewport paints it at once, so paintedPages records what was drawn; it
        // holds zero-based indices, hence step.page - 1 below.
        view.pageArea()->viewport()->grab();
        const std::vector<int> &painted = view.pageArea()->paintedPages();
        EXPECT_NE(std::find(painted.begin(), painted.end(), step.page - 1), painted.end()) << step.button;

        // The page's rows follow the previous page's without a gap.
        const QStringList slips = slipsOn(view, step.page);
        ASSERT_FALSE(slips.isEmpty());
        const QString previousLast = step.page == 1 ? QStringLiteral("C0J") : slipsOn(view, step.page - 1).last();
        EXPECT_EQ(slips.first().mid(1).chopped(1).toInt(), previousLast.mid(1).chopped(1).toInt() + 1)
            << "page " << step.page;
    }
    // The last page ends on the 400th slip, so no row was dropped across all the pages.
    EXPECT_EQ(slipsOn(view, last).last(), QStringLiteral("C400J"));
    // The steps end on page 1, so Previous is disabled there while Next stays enabled.
    EXPECT_FALSE(button(view, "btnPreviousPage")->isEnabled());
    EXPECT_TRUE(button(view, "btnNextPage")->isEnabled());
}

TEST(ReportViewer, OpensAtThePagesWidthAndZooms)
{
    TestDataFolder data;
    TemplateFolder folder;
    // Read and paged before the window is shown, as the viewer window does on load.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new ReportView(&window);
    layout->addWidget(view);
    view->setReportSource(numberedReport(data, folder, 60));
    // Fit-width is chosen and the report paged while the window is still unshown and unsized; the
    // checks below need the width to follow the viewport it finally gets.
    view->setZoom(ReportView::FitWidth);
    view->viewReport();
    window.resize(1000, 700);
    window.show();
    // Lets the show and resize events reach the page area so it fits the page to its real
    // viewport.
    QApplication::processEvents();

    report::PageArea *area = view->pageArea();
    const double paperWidth = view->reportSource()->render().paperSize().width();
    // Fit-width leaves Gap on each side of the page; 2 pixels covers rounding.
    EXPECT_NEAR(area->pageSize().width(), area->viewport()->width() - 2 * report::PageArea::Gap, 2.0);
    // Over 700 pixels in a 1000-wide window rules out a width worked out before the window had its
    // size.
    EXPECT_GT(area->pageSize().width(), 700);
    // Widening the window fits the page again while fit-width stays chosen.
    window.resize(1200, 700);
    QApplication::processEvents();
    EXPECT_NEAR(area->pageSize().width(), area->viewport()->width() - 2 * report::PageArea::Gap, 2.0);

    // A number is a per cent of the paper width: 100 gives the paper width, 50 gives half of it.
    view->setZoom(100);
    EXPECT_NEAR(area->pageSize().width(), paperWidth, 1.0);
    view->setZoom(50);
    EXPECT_NEAR(area->pageSize().width(), paperWidth / 2, 1.0);
    // Changing the zoom leaves the view on the first page.
    EXPECT_EQ(view->currentPage(), 1);
}

TEST(ReportViewer, GroupTreePrintAndExport)
{
    TestDataFolder data;
    TemplateFolder folder;
    const auto report = numberedReport(data, folder, 120);
    ReportView view;
    view.resize(900, 700);
    view.setReportSource(report);
    // Shown but not enabled: the tree stays visible, but both it and its toggle button are
    // disabled.
    view.setDisplayGroupTree(true);
    view.setEnableGroupTree(false);
    view.show();
    view.viewReport();

    auto *tree = view.findChild<QTreeWidget *>(QStringLiteral("grpTree"));
    auto *toggle = view.findChild<QToolButton *>(QStringLiteral("btnGroupTree"));
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_FALSE(toggle->isEnabled());
    // One top-level item per exam group, 101 then 205.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("205"));

    // The second group starts on a later page; choosing it in the tree goes there.
    const int groupPage = report->render().groupTree()[1].page + 1;
    EXPECT_GT(groupPage, 1);
    // Emitting itemClicked runs the view's handler without a mouse, even though the tree is
    // disabled.
    emit tree->itemClicked(tree->topLevelItem(1), 0);
    EXPECT_EQ(view.currentPage(), groupPage);
    // A page past the end is clamped to the last page.
    view.showPage(view.pageCount() + 5);
    EXPECT_EQ(view.currentPage(), view.pageCount());

    // With a printer, print and export go through the dialogs; a cancelled one writes nothing.
    RecordingPrintSink printer;
    ScriptedFileDialogs dialogs;
    QTemporaryDir out;
    // The first print dialog is declined, and the second is accepted with a PDF path. The first
    // export gets an empty file name, which counts as a cancel; the second gets a real path.
    dialogs.expectPrinter(false);
    view.printReport();
    dialogs.expectPrinter(true, out.filePath(QStringLiteral("printed.pdf")));
    view.printReport();
    dialogs.expectFileName(QString());
    view.exportReport();
    dialogs.expectFileName(out.filePath(QStringLiteral("requests.pdf")));
    view.exportReport();
    // Only the two accepted runs leave files behind.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), (QStringList {"printed.pdf", "requests.pdf"}));
    const QString exported = pdfFileText(out.filePath(QStringLiteral("requests.pdf")));
    EXPECT_TRUE(exported.contains(QStringLiteral("Page 1 of %1").arg(view.pageCount()))) << exported.toStdString();
    EXPECT_TRUE(exported.contains(QStringLiteral("C120J"))) << exported.toStdString();
    // The text taken from the PDF holds one form feed per page.
    EXPECT_EQ(exported.count(QLatin1Char('\f')), view.pageCount());
}

// Without a printer, Print writes a new private PDF into the print folder each time (named as direct
// prints are) and says where; Export opens in the print folder on that name and writes a private file.
TEST(ReportViewer, WithoutAPrinterPrintGoesToThePrintFolderAndSaysWhere)
{
    // A fixed clock makes the time stamp in the print file names predictable.
    FixedWorkstationClock clock(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)));
    TestDataFolder data;
    TemplateFolder folder;
    QTemporaryDir home;
    const QString printFolder = home.filePath(QStringLiteral("print"));
    qputenv("VINTREL_PRINT_DIR", printFolder.toUtf8());
    // The guard unsets the variable when the test ends, whether it passes or fails.
    const auto restoreFolder = qScopeGuard([] { qunsetenv("VINTREL_PRINT_DIR"); });
    const std::unique_ptr<report::PrintSink> pdf = report::pdfPrintSink(printFolder);
    // install returns the sink it replaced, and the guard puts that sink back so later tests keep
    // their own.
    report::PrintSink *previous = report::PrintSink::install(pdf.get());
    const auto restoreSink = qScopeGuard([previous] { report::PrintSink::install(previous); });
    ScriptedUi ui;
    ScriptedFileDialogs dialogs;

    ReportView view;
    view.setReportSource(numberedReport(data, folder, 30));
    view.viewReport();
    const QString first = QDir(printFolder).filePath(QStringLiteral("Numbered Requests 2026-12-05 140709.pdf"));
    // A second print in the same second gets " (2)" added to the name instead of overwriting the
    // first file.
    const QString second = QDir(printFolder).filePath(QStringLiteral("Numbered Requests 2026-12-05 140709 (2).pdf"));
    for (const QString &path : {first, second}) {
        // The message names the report by its title in lower case, followed by the full path.
        ui.expectMessage(QStringLiteral("No printer is set up: the numbered requests was saved as %1.").arg(path))
            .withIcon(ui::Icon::Information)
            .withTitle("Message");
        view.printReport();
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        // 0600 means only the owner may read and write the file.
        EXPECT_EQ(permissionBits(path), 0600);
        EXPECT_EQ(pdfFileText(path).count(QLatin1Char('\f')), view.pageCount());
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no print dialog";

    const QString exported = QDir(printFolder).filePath(QStringLiteral("chosen.pdf"));
    dialogs.expectFileName(exported);
    view.exportReport();
    // The export dialog suggests the first print's path, so it opens in the print folder.
    EXPECT_EQ(dialogs.suggested(), QStringList {first});
    EXPECT_EQ(permissionBits(exported), 0600);
    EXPECT_TRUE(pdfFileText(exported).contains(QStringLiteral("C30J")));

    // The message names the document by its title, as a direct print of it does.
    const auto slip = Report::open(folder.write(
        QStringLiteral("Slip.RPT"),
        numberedRequests().replace(QStringLiteral("\"Numbered Requests\""), QStringLiteral("\"Charge Slip\""))));
    slip->setConnection(data.connection());
    view.setReportSource(slip);
    view.viewReport();
    const QString slipFile = QDir(printFolder).filePath(QStringLiteral("Charge Slip 2026-12-05 140709.pdf"));
    ui.expectMessage(QStringLiteral("No printer is set up: the charge slip was saved as %1.").arg(slipFile))
        .withIcon(ui::Icon::Information)
        .withTitle("Message");
    view.printReport();
    EXPECT_TRUE(QFileInfo::exists(slipFile));
    // verify checks that every expected message was shown.
    ui.verify();
}

// Page Down, Page Up, Home and End turn the pages from the page area and from the tool bar alike.
TEST(ReportViewer, PageKeysTurnPages)
{
    TestDataFolder data;
    TemplateFolder folder;
    ReportView view;
    view.resize(900, 700);
    view.setReportSource(numberedReport(data, folder, 400));
    view.show();
    view.activateWindow();
    // Waiting for activation makes the simulated key presses reach the focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.viewReport();
    const int last = view.pageCount();
    ASSERT_GT(last, 4);
    EXPECT_EQ(QApplication::focusWidget(), view.pageArea()) << "the pages take the keys at opening";

    struct Step
    {
        Qt::Key key;
        int page;
    };
    // Page Down on the last page stays there, and Page Up on the first page stays there, so the
    // keys never leave the page range.
    const QList<Step> steps
        = {{Qt::Key_PageDown, 2},    {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_End, last},
           {Qt::Key_PageDown, last}, {Qt::Key_Home, 1},     {Qt::Key_PageUp, 1}};
    // The same keys run twice: once with the page area focused and once with the zoom combo box
    // focused. The steps end on page 1, so the second run starts from the same page as the first.
    for (QWidget *focus :
         {static_cast<QWidget *>(view.pageArea()), static_cast<QWidget *>(view.findChild<QComboBox *>())}) {
        focus->setFocus();
        for (const Step &step : steps) {
            keys::press(step.key);
            EXPECT_EQ(view.currentPage(), step.page) << focus->objectName().toStdString() << " key " << step.key;
        }
    }
    // In the combo box the keys turn pages instead of changing its entry, so the zoom is still
    // fit-width.
    EXPECT_EQ(view.zoom(), ReportView::FitWidth) << "the zoom box kept its choice";
}

// Cancel in the progress window of a long print or export stops it, leaves no file and says so.
TEST(ReportViewer, CancelledPrintOrExportLeavesNoFile)
{
    TestDataFolder data;
    TemplateFolder folder;
    QTemporaryDir home;
    const QString printFolder = home.filePath(QStringLiteral("print"));
    const std::unique_ptr<report::PrintSink> pdf = report::pdfPrintSink(printFolder);
    report::PrintSink *previous = report::PrintSink::install(pdf.get());
    const auto restoreSink = qScopeGuard([previous] { report::PrintSink::install(previous); });
    ScriptedUi ui;

    ReportView view;
    // 1500 rows give more pages than PageThreshold, so the run is long enough for its progress
    // window.
    view.setReportSource(numberedReport(data, folder, 1500));
    view.viewReport();
    ASSERT_GT(view.pageCount(), report::RenderProgress::PageThreshold);

    {
        // The clerk presses Cancel in the progress window; each block has its own, and pressed()
        // shows that it acted.
        const ProgressCancel clerk;
        ui.expectMessage(QStringLiteral("Printing \"Numbered Requests\" was cancelled."))
            .withIcon(ui::Icon::Information)
            .withTitle("Message");
        view.printReport();
        EXPECT_TRUE(clerk.pressed());
        EXPECT_TRUE(QDir(printFolder).entryList(QDir::Files).isEmpty()) << "no part of the print is kept";
    }
    {
        const ProgressCancel clerk;
        const QString exported = home.filePath(QStringLiteral("chosen.pdf"));
        ui.expectMessage(QStringLiteral("Saving \"Numbered Requests\" as PDF was cancelled."))
            .withIcon(ui::Icon::Information)
            .withTitle("Message");
        // exportTo writes straight to the given path, so no file dialog is scripted.
        view.exportTo(exported);
        EXPECT_TRUE(clerk.pressed());
        EXPECT_FALSE(QFileInfo::exists(exported)) << "no part of the export is kept";
    }
    ui.verify();
}

TEST(ReportViewer, EmbeddedAt85PerCentShowsOneReportAfterAnother)
{
    TestDataFolder data;
    TemplateFolder folder;
    addRequests(data, 1, 3, QStringLiteral("101"));
    addRequests(data, 4, 2, QStringLiteral("205"));
    // The query filters by the @IDNUM parameter, so each exam yields its own lines; the heading
    // uses the other two parameters.
    const QString ledger = folder.write(QStringLiteral("Ledger.RPT"), QStringLiteral(R"TPL({
  "parameters": ["@IDNUM", "PATIENT", "COMPANYNAME"],
  "tables": ["NUCLEAR.dbo.tbNucMaster"],
  "datasets": [{"name": "lines", "sql": "SELECT RefNum FROM main.tbNucMaster WHERE ItemID = :@IDNUM ORDER BY RequestNum"}]
}
---
[{"text": "{{param.COMPANYNAME}}: ledger of {{param.PATIENT}}"},
 {"table": "lines", "columns": [{"title": "Slip", "width": 40, "text": "{{RefNum}}"}], "header": ["columns"]}]
)TPL"));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new ReportView(&window);
    layout->addWidget(view);
    window.resize(900, 600);
    window.show();
    // The zoom is set once, before any report is given, and must still hold for each report shown
    // later.
    view->setZoom(85);

    QStringList shown;
    for (const char *patient : {"101", "205"}) {
        const auto report = Report::open(ledger);
        report->setConnection(data.connection());
        // Named as the ledger names them: upper-cased; a name the template lacks is left alone.
        EXPECT_TRUE(report->setParameter(QStringLiteral("@idnum"), QString::fromLatin1(patient)));
        EXPECT_TRUE(report->setParameter(QStringLiteral("Patient"), QStringLiteral("DIZON, ROBERTO")));
        EXPECT_TRUE(report->setParameter(QStringLiteral("COMPANYNAME"), QStringLiteral("MERCY GENERAL")));
        EXPECT_FALSE(report->setParameter(QStringLiteral("TIN"), QString()));
        view->setReportSource(report);
        view->viewReport();
        // Three or two lines fit on one page.
        EXPECT_EQ(view->pageCount(), 1);
        // The page is 85 per cent of the paper width, as set before either report was shown.
        EXPECT_NEAR(view->pageArea()->pageSize().width(), report->render().paperSize().width() * 0.85, 1.0);
        shown << report->render().plainText();
    }
    // Exam 101 holds slips C1J to C3J, and exam 205 holds C4J and C5J, so each report shows only
    // its own exam's lines.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("MERCY GENERAL: ledger of DIZON, ROBERTO\nSlip\nC1J\nC2J\nC3J\n")))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("Slip\nC4J\nC5J\n"))) << shown[1].toStdString();
    // Clearing the source empties the view, leaving no pages.
    view->setReportSource(nullptr);
    EXPECT_EQ(view->pageCount(), 0);
}

// Direct printing to PDF files where no printer is configured, and the recording sink of the tests.
#include "platform/report/PrintSink.h"

#include "support/Fakes.h"
#include "support/FileModes.h"
#include "support/PrintServiceJobs.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Paints one line of text on each page.
std::function<void(QPagedPaintDevice &)> pagesOf(const QStringList &lines)
{
    // Letter portrait with 20-unit margins; `newPage` comes before every page but the first, so N
    // lines give N pages.
    return [lines](QPagedPaintDevice &device) {
        device.setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20)));
        QPainter painter(&device);
        for (int page = 0; page < lines.size(); ++page) {
            if (page > 0) {
                device.newPage();
            }
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
            painter.drawText(QPointF(200, 400), lines[page]);
        }
    };
}

} // namespace

TEST(PdfPrintSink, WritesAReadablePdfPerJobAndNeverOverwrites)
{
    // The fixed clock makes the time in the file name known, as the expected name further down
    // shows.
    FixedWorkstationClock clock(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)));
    QTemporaryDir folder;
    const QString printFolder = folder.filePath("print");
    // The `print` folder does not exist yet; the sink creates it when it writes.
    auto sink = report::pdfPrintSink(printFolder);

    const report::PrintResult first
        = sink->print("Charge Slip Printing", pagesOf({"NUCLEAR MEDICINE COST CENTER SLIP", "Page two"}));
    // Printed at the same clock time as the first job, this one must still get a path of its own.
    const report::PrintResult second = sink->print("Charge Slip Printing", pagesOf({"Another slip"}));

    EXPECT_FALSE(first.toPrinter());
    EXPECT_EQ(QFileInfo(first.pdfPath).dir().absolutePath(), QDir(printFolder).absolutePath());
    EXPECT_EQ(QFileInfo(first.pdfPath).fileName(), "Charge Slip Printing 2026-12-05 140709.pdf");
    EXPECT_NE(second.pdfPath, first.pdfPath);
    EXPECT_EQ(first.message(), QStringLiteral("Saved as %1.").arg(QDir::toNativeSeparators(first.pdfPath)));

    // The PDF text separates pages with form feeds; `SkipEmptyParts` drops the empty part after
    // the last one.
    const QStringList pages = pdfFileText(first.pdfPath).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("NUCLEAR MEDICINE COST CENTER SLIP"));
    EXPECT_TRUE(pages[1].contains("Page two"));
    EXPECT_TRUE(pdfFileText(second.pdfPath).contains("Another slip"));
}

TEST(PdfPrintSink, ThePrintFolderAndEveryPrintAreTheOwnersAlone)
{
    // With a umask of 0, any restriction on the permissions comes from the sink, not from the
    // process.
    const ScopedUmask open(0);
    QTemporaryDir folder;
    const QString printFolder = folder.filePath("print");
    const report::PrintResult result = report::pdfPrintSink(printFolder)->print("Charge Slip", pagesOf({"SLIP"}));
    EXPECT_EQ(permissionBits(printFolder), 0700);
    EXPECT_EQ(permissionBits(result.pdfPath), 0600);
    EXPECT_TRUE(pdfFileText(result.pdfPath).contains("SLIP"));
}

TEST(PdfPrintSink, AFailedJobLeavesNoFileBehind)
{
    QTemporaryDir folder;
    auto sink = report::pdfPrintSink(folder.path());
    // Throws after painting part of a page; the exception leaves `print`, and the folder must hold
    // no file.
    const auto failing = [](QPagedPaintDevice &device) {
        QPainter painter(&device);
        painter.drawText(QPointF(10, 10), "half");
        throw std::runtime_error("the report could not be rendered");
    };
    EXPECT_THROW(sink->print("Broken", failing), std::runtime_error);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(PrintSink, WithoutAPrinterTheDefaultSinkWritesToThePrintFolder)
{
    if (report::PrintSink::production().hasPrinter()) {
        GTEST_SKIP() << "this machine has a default printer; the test would print on it";
    }
    QTemporaryDir folder;
    // `VINTREL_PRINT_DIR` sets the print folder for as long as this variable lives.
    printjobs::ScopedVariable printDir("VINTREL_PRINT_DIR", folder.filePath("slips"));
    EXPECT_EQ(report::printFolder(), folder.filePath("slips"));
    const report::PrintResult result = report::PrintSink::current().print("Request Form", pagesOf({"REQUEST"}));
    EXPECT_FALSE(result.toPrinter());
    EXPECT_TRUE(result.pdfPath.startsWith(folder.filePath("slips")));
    EXPECT_TRUE(pdfFileText(result.pdfPath).contains("REQUEST"));
    EXPECT_EQ(result.sentence("the request form"),
              QStringLiteral("No printer is set up: the request form was saved as %1.").arg(result.pdfPath));
}

TEST(PrintSink, TheDefaultPrintFolderLiesUnderTheUsersDataFolder)
{
    // An empty value falls back to the default folder under the user's data folder.
    printjobs::ScopedVariable printDir("VINTREL_PRINT_DIR", QString());
    EXPECT_TRUE(report::printFolder().endsWith("/vintrel/print")) << report::printFolder().toStdString();
}

TEST(RecordingPrintSink, TakesDirectPrintsInPlaceOfThePrinter)
{
    // While it lives, the recording sink is what `current()` returns, and it records each job's
    // name, page count, layout and text.
    RecordingPrintSink sink;
    const report::PrintResult result
        = report::PrintSink::current().print("Charge Slip Printing", pagesOf({"LINE ONE", "LINE TWO", "LINE THREE"}));
    EXPECT_TRUE(result.toPrinter());
    ASSERT_EQ(sink.jobs().size(), 1);
    EXPECT_EQ(sink.jobs()[0].name, "Charge Slip Printing");
    EXPECT_EQ(sink.jobs()[0].pages, 3);
    EXPECT_EQ(sink.jobs()[0].layout.pageSize().id(), QPageSize::Letter);
    EXPECT_TRUE(sink.jobs()[0].text().contains("LINE THREE"));
}

// The viewer's Print and the direct print on a real print service (tests/support/printservice): the
// pages and copies the print dialog asked for, the paper of the template whatever the dialog's
// printer settings, a job the printer refuses kept as a PDF, a paused printer, a service that does
// not answer, and no job left behind by a cancelled print. Elsewhere these tests skip.
#include "TemplateFolder.h"
#include "platform/report/PrintSink.h"
#include "platform/report/RenderProgress.h"
#include "platform/report/Report.h"
#include "platform/report/ReportView.h"
#include "support/Fakes.h"
#include "support/PrintServiceJobs.h"
#include "support/ProgressCancel.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using printjobs::Job;
using report::PrintResult;
using report::ReportView;

namespace {

class RealPrinter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (printjobs::folder().isEmpty()) {
            GTEST_SKIP() << "no print service of the tests (VINTREL_TEST_PRINT_SERVICE)";
        }
    }

    std::shared_ptr<report::Report> numberedReport(int rows)
    {
        addRequests(data, 1, rows, QStringLiteral("101"));
        const auto report = report::Report::open(folder.write(QStringLiteral("Numbered.RPT"), numberedRequests()));
        report->setConnection(data.connection());
        return report;
    }

    // Prints a one-page note through the production sink.
    static PrintResult printNote(const QString &jobName, const QString &text)
    {
        return report::PrintSink::current().print(jobName, [text](QPagedPaintDevice &device) {
            device.setPageLayout(QPageLayout(QPageSize(QPageSize::Statement), QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&device);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
            painter.drawText(QPointF(100, 300), text);
        });
    }

    QTemporaryDir home;
    printjobs::ScopedVariable printFolder {"VINTREL_PRINT_DIR", home.filePath(QStringLiteral("print"))};
    TestDataFolder data;
    TemplateFolder folder;
    ScriptedUi ui;
    ScriptedFileDialogs dialogs;
};

} // namespace

// "Pages from 2 to 2" and two copies: one job holding page 2 only, asked for twice, on the template's
// paper although the dialog's properties chose A4 landscape.
TEST_F(RealPrinter, ThePrintDialogsPagesAndCopiesAreHonoured)
{
    ReportView view;
    view.setReportSource(numberedReport(200));
    view.viewReport();
    ASSERT_GT(view.pageCount(), 3);
    const int before = printjobs::jobs().size();

    PrinterChoice choice;
    choice.fromPage = 2;
    choice.toPage = 2;
    choice.copies = 2;
    choice.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    dialogs.expectPrinter(choice);
    view.printReport();

    const QList<Job> jobs = printjobs::jobs();
    ASSERT_EQ(jobs.size(), before + 1);
    const Job &job = jobs.back();
    EXPECT_EQ(job.printer, "slips");
    EXPECT_EQ(job.name, "Numbered Requests");
    EXPECT_EQ(job.copies, 2);
    EXPECT_EQ(job.media, "na_letter_8.5x11in");
    EXPECT_EQ(job.orientation, 3);
    const printjobs::PdfInfo info = printjobs::pdfInfo(job.document);
    EXPECT_EQ(info.pages, 1);
    EXPECT_EQ(info.pageSize, QSizeF(612, 792));
    const QString text = pdfFileText(job.document);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of %1").arg(view.pageCount()))) << text.toStdString();
    EXPECT_EQ(dialogs.printDialogPages(), QList<int> {view.pageCount()});
    ui.verify();
}

// Cancel in the print dialog, or in the progress window of a long print, leaves no job in the queue.
TEST_F(RealPrinter, ACancelledPrintLeavesNoJob)
{
    ReportView view;
    view.setReportSource(numberedReport(1500));
    view.viewReport();
    ASSERT_GT(view.pageCount(), report::RenderProgress::PageThreshold);
    const int before = printjobs::jobs().size();

    dialogs.expectPrinter(false);
    view.printReport();

    dialogs.expectPrinter(PrinterChoice());
    const ProgressCancel clerk;
    ui.expectMessage(QStringLiteral("Printing \"Numbered Requests\" was cancelled."))
        .withIcon(ui::Icon::Information)
        .withTitle("Message");
    view.printReport();
    EXPECT_TRUE(clerk.pressed());

    EXPECT_EQ(printjobs::jobs().size(), before);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("print")))) << "nothing went to the print folder";
    ui.verify();
}

// A job each printer state makes of a direct print: taken (no word), held by a paused printer (the
// clerk told it waits there), refused or not reached (kept as a PDF in the print folder, named).
TEST_F(RealPrinter, EveryPrinterStateTellsWhereTheDocumentIs)
{
    FixedWorkstationClock clock(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)));
    const QString folderPath = home.filePath(QStringLiteral("print"));
    {
        const PrintResult printed = printNote(QStringLiteral("Charge Slip C1009J"), QStringLiteral("TAKEN"));
        const Job job = printjobs::lastJob(QStringLiteral("slips"));
        EXPECT_EQ(printed.outcome, PrintResult::Outcome::Printed);
        EXPECT_EQ(printed.jobId, job.id);
        EXPECT_EQ(job.name, "Charge Slip C1009J");
        EXPECT_EQ(job.media, "na_invoice_5.5x8.5in");
        EXPECT_TRUE(pdfFileText(job.document).contains("TAKEN"));
        EXPECT_EQ(printed.sentence(QStringLiteral("the charge slip")), QString());
    }
    {
        const printjobs::ScopedVariable printer("PRINTER", QStringLiteral("paused"));
        const PrintResult printed = printNote(QStringLiteral("Charge Slip C1010J"), QStringLiteral("HELD"));
        const Job job = printjobs::lastJob(QStringLiteral("paused"));
        EXPECT_EQ(printed.outcome, PrintResult::Outcome::Held);
        EXPECT_EQ(printed.jobId, job.id);
        EXPECT_EQ(job.state, 3) << "pending";
        EXPECT_TRUE(pdfFileText(job.document).contains("HELD"));
        EXPECT_EQ(printed.sentence(QStringLiteral("the charge slip")),
                  "The printer paused is paused: the charge slip waits in its queue and prints when the printer is "
                  "resumed.");
    }
    {
        const printjobs::ScopedVariable printer("PRINTER", QStringLiteral("refusing"));
        const PrintResult printed = printNote(QStringLiteral("Charge Slip C1011J"), QStringLiteral("REFUSED"));
        EXPECT_EQ(printed.outcome, PrintResult::Outcome::Refused);
        EXPECT_TRUE(printjobs::jobs(QStringLiteral("refusing")).isEmpty());
        const QString file = QDir(folderPath).filePath(QStringLiteral("Charge Slip C1011J 2026-12-05 140709.pdf"));
        EXPECT_EQ(printed.pdfPath, file);
        EXPECT_TRUE(pdfFileText(file).contains("REFUSED"));
        EXPECT_EQ(printed.sentence(QStringLiteral("the charge slip")),
                  QStringLiteral("The printer refusing did not take the charge slip: it was saved as %1.").arg(file));
    }
    {
        const printjobs::ScopedVariable server("CUPS_SERVER", home.filePath(QStringLiteral("stopped.sock")));
        const PrintResult printed = printNote(QStringLiteral("Charge Slip C1012J"), QStringLiteral("UNREACHED"));
        EXPECT_EQ(printed.outcome, PrintResult::Outcome::Unreachable);
        const QString file = QDir(folderPath).filePath(QStringLiteral("Charge Slip C1012J 2026-12-05 140709.pdf"));
        EXPECT_TRUE(pdfFileText(file).contains("UNREACHED"));
        EXPECT_EQ(printed.sentence(QStringLiteral("the charge slip")),
                  QStringLiteral("The printer could not be reached: the charge slip was saved as %1.").arg(file));
    }
    // The viewer says the same where the printer the dialog chose refuses.
    ReportView view;
    view.setReportSource(numberedReport(10));
    view.viewReport();
    PrinterChoice choice;
    choice.printer = QStringLiteral("refusing");
    dialogs.expectPrinter(choice);
    const QString file = QDir(folderPath).filePath(QStringLiteral("Numbered Requests 2026-12-05 140709.pdf"));
    ui.expectMessage(
          QStringLiteral("The printer refusing did not take the numbered requests: it was saved as %1.").arg(file))
        .withIcon(ui::Icon::Information)
        .withTitle("Message");
    view.printReport();
    EXPECT_EQ(pdfFileText(file).count(QLatin1Char('\f')), view.pageCount());
    ui.verify();
}

// The department's reports on a real print service (tests/support/printservice), each job's document
// read back: the month report landscape with its amounts although the print dialog's properties say
// portrait, and the charge slip on its own half-letter paper on every path (direct print, the
// viewer's Print, Export, the PDF of a refused job), or, on a printer without that paper, on the
// printer's default paper, drawn at its own size from the top left, alike on every path. Elsewhere
// these tests skip.
#include "ReportsFixture.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/frmReportViewer.h"
#include "platform/report/Report.h"
#include "support/PrintServiceJobs.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using printjobs::Job;

namespace {

const QSizeF HalfLetter(396, 612);
const QSizeF LetterPortrait(612, 792);
const QSizeF LetterLandscape(792, 612);

class RealPrinter : public ReportsFixture
{
protected:
    void SetUp() override
    {
        if (printjobs::folder().isEmpty()) {
            GTEST_SKIP() << "no print service of the tests (VINTREL_TEST_PRINT_SERVICE)";
        }
    }

    void openSlip()
    {
        const QList<QList<Value>> lines = {
            {"0001", "BONE SCAN (WHOLE BODY)", 1, "8500", "8500", "7001", "NU"},
            {"0002", "THYROID SCAN", 2, "4375", "8750", "7001", "NU"},
        };
        gConnection->execute(QStringLiteral("delete from tbNucChargeSlip"));
        for (const QList<Value> &line : lines) {
            gConnection->call(QStringLiteral("sp_Nuclear_DumpChargeSlip"), line);
        }
        OpenReportFile(ReportPath(QStringLiteral("Chargeslip.RPT")), QStringLiteral("NUCLEAR"),
                       {"NUCLEAR MEDICINE COST CENTER SLIP", "DIZON, ROBERTO MANALO", "PERSONAL", "100102",
                        EmployeeName, "", "12/5/2026 2:07:09 PM", "DR. VILLANUEVA, ERNESTO", "C1009J", ""});
    }

    // Shows the open report in the viewer and presses its Print, the dialog answering `choice`.
    void printFromViewer(const PrinterChoice &choice)
    {
        dialogs.expectPrinter(choice);
        ui.onModal<frmReportViewer>([](frmReportViewer &viewer) {
            viewer.CRViewer1->printReport();
            viewer.unload();
        });
        ShowReport(false, QStringLiteral("Charge Slip Printing"), false);
    }

    // The bottom right corner of the text on the PDF's first page, in points from its top left.
    static QPointF textExtent(const QString &pdf)
    {
        QProcess bbox;
        bbox.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(bbox.waitForFinished(30000));
        static const QRegularExpression word(QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" "
                                                            "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
        QPointF extent;
        for (const QRegularExpressionMatch &found : word.globalMatch(QString::fromUtf8(bbox.readAllStandardOutput()))) {
            extent.setX(std::max(extent.x(), found.captured(1).toDouble()));
            extent.setY(std::max(extent.y(), found.captured(2).toDouble()));
        }
        return extent;
    }

    QTemporaryDir home;
    printjobs::ScopedVariable printFolder {"VINTREL_PRINT_DIR", home.filePath(QStringLiteral("print"))};
    ScriptedFileDialogs dialogs;
};

} // namespace

TEST_F(RealPrinter, TheMonthReportPrintsLandscapeWithItsAmounts)
{
    data.insert(QStringLiteral("tbNucMaster"),
                {{"RequestNum", 77},
                 {"HospNum", "0000101"},
                 {"IdNum", "100101"},
                 {"ItemID", "101"},
                 {"RevenueID", "NU"},
                 {"Quantity", 3},
                 {"Amount", "8500.00"},
                 {"UserID", "7001"},
                 {"RefNum", "C4321J"},
                 {"TransDate", "12/05/2026 10:12:00 AM"}});
    OpenReportFile(ReportPath(QStringLiteral("NuclearTrans.RPT")), QStringLiteral("NUCLEAR"),
                   {"12/1/2026", "12/31/2026", Company, Address});
    PrinterChoice choice;
    choice.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    printFromViewer(choice);

    const Job job = printjobs::lastJob(QStringLiteral("slips"));
    ASSERT_NE(job.id, 0);
    EXPECT_EQ(job.name, "Nuclear Transaction Report");
    EXPECT_EQ(job.media, "na_letter_8.5x11in");
    EXPECT_EQ(job.orientation, 4);
    EXPECT_EQ(printjobs::pdfInfo(job.document).pageSize, LetterLandscape);
    // Each row whole: the quantity, the amount and the user at its end, and the day's sums.
    static const QRegularExpression row(QStringLiteral("C4321J.*100101.*\\b3\\s+8,500\\.00\\s+7001\\s*$"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression dayTotal(QStringLiteral("Total for .*\\b3\\s+8,500\\.00\\s*$"),
                                             QRegularExpression::MultilineOption);
    const QString text = pdfFileText(job.document);
    EXPECT_TRUE(row.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(dayTotal.match(text).hasMatch()) << text.toStdString();
    ui.verify();
}

TEST_F(RealPrinter, TheSlipGoesOnItsOwnPaperOnEveryPath)
{
    struct Printed
    {
        const char *path;
        QString document;
    };
    QList<Printed> printed;

    openSlip();
    ShowReport(false, QString(), true);
    EXPECT_EQ(LastDirectPrint().outcome, report::PrintResult::Outcome::Printed);
    Job job = printjobs::lastJob(QStringLiteral("slips"));
    EXPECT_EQ(LastDirectPrint().jobId, job.id);
    EXPECT_EQ(job.name, "Charge Slip C1009J");
    EXPECT_EQ(job.media, "na_invoice_5.5x8.5in");
    EXPECT_EQ(job.orientation, 3);
    printed.append({"direct print", job.document});

    openSlip();
    PrinterChoice a4;
    a4.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    printFromViewer(a4);
    job = printjobs::lastJob(QStringLiteral("slips"));
    EXPECT_EQ(job.name, "Charge Slip C1009J");
    EXPECT_EQ(job.media, "na_invoice_5.5x8.5in");
    printed.append({"the viewer's Print", job.document});

    openSlip();
    const QString exported = home.filePath(QStringLiteral("slip.pdf"));
    dialogs.expectFileName(exported);
    ui.onModal<frmReportViewer>([](frmReportViewer &viewer) {
        viewer.CRViewer1->exportReport();
        viewer.unload();
    });
    ShowReport(false, QStringLiteral("Charge Slip Printing"), false);
    printed.append({"Export", exported});

    {
        const printjobs::ScopedVariable refusing("PRINTER", QStringLiteral("refusing"));
        openSlip();
        ShowReport(false, QString(), true);
        EXPECT_EQ(LastDirectPrint().outcome, report::PrintResult::Outcome::Refused);
        printed.append({"a refused job's PDF", LastDirectPrint().pdfPath});
    }

    for (const Printed &slip : printed) {
        SCOPED_TRACE(slip.path);
        const printjobs::PdfInfo info = printjobs::pdfInfo(slip.document);
        EXPECT_EQ(info.pages, 1);
        EXPECT_EQ(info.pageSize, HalfLetter);
        const QString text = pdfFileText(slip.document);
        EXPECT_TRUE(text.contains("THYROID SCAN")) << text.toStdString();
        EXPECT_TRUE(text.contains("17,250.00")) << text.toStdString();
    }

    // A printer without half-letter paper takes the slip on its default paper, at the slip's own size
    // from the top left, on either path.
    {
        const printjobs::ScopedVariable letters("PRINTER", QStringLiteral("letters"));
        openSlip();
        ShowReport(false, QString(), true);
    }
    const Job direct = printjobs::lastJob(QStringLiteral("letters"));
    openSlip();
    PrinterChoice letters;
    letters.printer = QStringLiteral("letters");
    printFromViewer(letters);
    const Job viewed = printjobs::lastJob(QStringLiteral("letters"));
    ASSERT_NE(direct.id, viewed.id);
    for (const Job &onLetter : {direct, viewed}) {
        SCOPED_TRACE(onLetter.id);
        EXPECT_EQ(onLetter.media, "na_letter_8.5x11in");
        EXPECT_EQ(printjobs::pdfInfo(onLetter.document).pageSize, LetterPortrait);
        const QPointF extent = textExtent(onLetter.document);
        EXPECT_GT(extent.y(), HalfLetter.height() / 2);
        EXPECT_LE(extent.x(), HalfLetter.width());
        EXPECT_LE(extent.y(), HalfLetter.height());
    }
    EXPECT_EQ(pdfFileText(direct.document), pdfFileText(viewed.document));
    ui.verify();
}

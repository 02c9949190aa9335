// Every template printed on the demo department as of a fixed day: the text of each printed page
// (rows, totals, headings, page numbers) matches the pages kept in golden/. Run with
// VINTREL_WRITE_GOLDEN=1 to write the pages anew (and VINTREL_GOLDEN_PDF_DIR=folder to keep the PDFs).
#include "ReportsFixture.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "platform/report/Report.h"
#include "platform/value/Format.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The fixed day keeps every printed date and period the same on each run, so the golden pages stay
// comparable; cases() counts its 40-day window back from it, and the test loads the demo dated
// from it.
const QDate DemoDay(2026, 12, 5);

// One printed case: golden names the kept page file (and the PDF), file is the template under
// Reports/, database is the logon database and values bind to the template's parameters by
// position. Two cases can share one file with other values, as NucDailyIncomeReport does with "A"
// and "B".
struct PrintedCase
{
    const char *golden;
    const char *file;
    const char *database;
    QList<Value> values;
};

// The text of printed pages without the layout's spacing: one line per printed line, words
// separated by one blank, each page headed "=== page N".
QString pagesText(const QString &layoutText)
{
    // Static, so the pattern is built once and reused for every line of every case.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList out;
    // Pages are split on form feeds, then each page is split on newlines.
    const QStringList pages = layoutText.split(QLatin1Char('\f'));
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QStringList lines = pages[p].split(QLatin1Char('\n'));
        QStringList kept;
        for (const QString &line : lines) {
            // Any run of whitespace becomes one blank and the ends are trimmed, e.g. "  Page   1
            // of 2 " becomes "Page 1 of 2"; a line of only blanks comes out empty and is left out.
            const QString simple = QString(line).replace(blanks, QStringLiteral(" ")).trimmed();
            if (!simple.isEmpty()) {
                kept << simple;
            }
        }
        // Only an empty last piece is dropped, so an empty page in the middle still gets its
        // heading. Example: "A\fB\f" splits into "A", "B" and "", the third is empty and last, and
        // the text holds two pages.
        if (kept.isEmpty() && p == pages.size() - 1) {
            break; // the form feed after the last page
        }
        out << QStringLiteral("=== page %1").arg(p + 1) << kept;
    }
    // The joined text ends with a newline, so a golden file written from it ends the same way.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString goldenPath(const QString &name)
{
    // The path is built from the source tree, not the build folder, so writing mode replaces the
    // golden files kept there. With the variable unset, QDir of an empty path is the current
    // directory.
    return QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/core/reports/golden/%1.txt").arg(name));
}

class ReportPages : public ReportsFixture
{
protected:
    QList<PrintedCase> cases() const
    {
        // start is 40 days before DemoDay and end is DemoDay itself, in the short date format most
        // templates take.
        const QString start = format::shortDate(DemoDay.addDays(-40));
        const QString end = format::shortDate(DemoDay);
        // The order of values differs per template: NuclearTrans takes the dates before the
        // company, while ReaderReport takes the company and address first. NuclearMonthlyReport is
        // printed twice, with its third value "3" and "2".
        return {
            {"NuclearTrans", "NuclearTrans.RPT", "NUCLEAR", {start, end, Company, Address}},
            {"NucStatisticalReport", "NucStatisticalReport.RPT", "NUCLEAR", {start, end}},
            {"NucCancelledProcedures", "NucCancelledProcedures.RPT", "NUCLEAR", {start, end}},
            {"NucExams", "NucExams.RPT", "BUILD_FILE", {}},
            {"NuclearMonthlyReport",
             "NuclearMonthlyReport.RPT",
             "NUCLEAR",
             {format::mmddyyyy(DemoDay.addDays(-40)), format::mmddyyyy(DemoDay), "3", Address}},
            {"NuclearMonthlyReport-cash",
             "NuclearMonthlyReport.RPT",
             "NUCLEAR",
             {format::mmddyyyy(DemoDay.addDays(-40)), format::mmddyyyy(DemoDay), "2", Address}},
            {"NucMonthlyReport", "NucMonthlyReport.RPT", "NUCLEAR", {start, end}},
            {"NucMonthlyReportPerExam", "NucMonthlyReportPerExam.RPT", "NUCLEAR", {start, end}},
            {"NucRequestingDoctorreport", "NucRequestingDoctorreport.RPT", "NUCLEAR", {start, end}},
            {"NucDailyIncomeReport-A", "NucDailyIncomeReport.RPT", "NUCLEAR", {"A", end}},
            {"NucDailyIncomeReport-B", "NucDailyIncomeReport.RPT", "NUCLEAR", {"B", end}},
            {"ReaderReport", "ReaderReport.RPT", "NUCLEAR", {Company, Address, start, end}},
            {"DoctorsCommisionReport",
             "DoctorsCommisionReport.RPT",
             "CARDIO",
             {Company, Address, "NU", EmployeeName, start, end}},
            {"DoctorsCommisionPaid",
             "DoctorsCommisionPaid.RPT",
             "CARDIO",
             {start, end, "NU", Company, Address, EmployeeName}},
            {"GrandCensus_ZEL", "GrandCensus_ZEL.RPT", "Patient_Data", {format::yyyymmdd(DemoDay)}},
            {"CensusByStation_Zel", "CensusByStation_Zel.RPT", "PATIENT_DATA", {format::mmddyyyy(DemoDay)}},
            {"NucResult", "NucResult.rpt", "NUCLEAR", {"100101", "1"}},
            {"NucResult-none", "NucResult.rpt", "NUCLEAR", {"100102", "4"}},
            {"NucResultRadio", "NucResultRadio.rpt", "NUCLEAR", {"500103B", "8"}},
            {"NucResultGFR-none", "NucResultGFR.rpt", "NUCLEAR", {"100102", "4"}},
            {"NucResultMPI-none", "NucResultMPI.rpt", "NUCLEAR", {"500105B", "10"}},
            {"NucRequestForm", "NucRequestForm.rpt", "NUCLEAR", {"CS-0007781", EmployeeName}},
            {"PatientLedger",
             "PatientLedger.RPT",
             "NUCLEAR",
             {"100101", "I", Company, Address, "000-123-456-000", "DIZON, ROBERTO MANALO", "45 MABINI ST. SAN NICOLAS",
              "TARLAC CITY TARLAC", "100101", "PERSONAL", "0000101", "W201", "12/01/2026", ""}},
            {"Chargeslip",
             "Chargeslip.RPT",
             "NUCLEAR",
             {"NUCLEAR MEDICINE COST CENTER SLIP", "DIZON, ROBERTO MANALO", "PERSONAL", "100102", EmployeeName,
              "FOR BONE SCAN AFTER LUNCH", "12/5/2026 2:07:09 PM", "DR. VILLANUEVA, ERNESTO", "1042",
              "(N-12) REYES, CARMELA"}},
        };
    }

    // Prints the case through the report routines' direct print and answers its pages' text.
    QString printed(const PrintedCase &c, RecordingPrintSink &sink)
    {
        // The census by station is refreshed for DemoDay before every case, so the census
        // templates read rows for the same day.
        gConnection->call(QStringLiteral("PATIENT_DATA..sp_adm_censusbystation"), {format::yyyymmdd(DemoDay), ""});
        OpenReportFile(ReportPath(QString::fromUtf8(c.file)), QString::fromUtf8(c.database), c.values);
        // Only a template that has a subreport named Summary gets it bound, with a database name
        // and the yyyymmdd date.
        if (gReport->subreportNames().contains(QStringLiteral("Summary"))) {
            OpenSubreportFile(QStringLiteral("Summary"), {"PATIENT_DATA", format::yyyymmdd(DemoDay)});
        }
        // The third argument true asks for direct print, which hands the job to the recording sink
        // and forgets gReport.
        ShowReport(false, QString(), true);
        // The sink keeps every job of the run, so back() is the job just printed for this case.
        const PrintedJob &job = sink.jobs().back();
        const QString keep = qEnvironmentVariable("VINTREL_GOLDEN_PDF_DIR");
        if (!keep.isEmpty()) {
            QFile pdf(QDir(keep).filePath(QString::fromUtf8(c.golden) + QStringLiteral(".pdf")));
            pdf.open(QIODevice::WriteOnly);
            pdf.write(job.pdf);
        }
        // The comparison uses the text without the layout's spacing, so only a changed word, row
        // or page break changes the result.
        const QString text = pagesText(job.text());
        // The count of page headings must equal the pages the job reports, which holds only while
        // pagesText drops just the empty piece after the last page.
        EXPECT_EQ(text.count(QStringLiteral("=== page ")), job.pages);
        return text;
    }

    void fillChargeSlipBuffer()
    {
        // In each row the fifth value is the third times the fourth, e.g. 2 × 4375 = 8750 and 2 ×
        // 5.5 = 11.
        const QList<QList<Value>> lines = {
            {"0001", "BONE SCAN (WHOLE BODY)", 1, "8500", "8500", "7001", "NU"},
            {"0002", "THYROID SCAN", 2, "4375", "8750", "7001", "NU"},
            {"D01", "(PF) DR. VILLANUEVA, ERNESTO", 1, "1000", "1000", "7001", "FN"},
            {"PH100", "** TECHNETIUM-99M GENERATOR ELUATE, MULTIDOSE VIAL FOR BONE IMAGING **", 2, "5.5", "11", "7001",
             "MN"},
        };
        // The rows are passed to the stored procedure in order, each row's values by position.
        for (const QList<Value> &line : lines) {
            gConnection->call(QStringLiteral("sp_Nuclear_DumpChargeSlip"), line);
        }
    }
};

} // namespace

TEST_F(ReportPages, EveryTemplatePrintsTheDemoDepartmentAsBefore)
{
    // The demo department is dated from DemoDay rather than the machine's today.
    loadDemo(DemoDay);
    // The buffer is filled once, before any case prints, so the Chargeslip case finds its lines.
    fillChargeSlipBuffer();
    RecordingPrintSink sink;
    // Only the value 1 turns writing on; any other value or none compares against the golden
    // pages.
    const bool write = qEnvironmentVariableIntValue("VINTREL_WRITE_GOLDEN") == 1;
    for (const PrintedCase &c : cases()) {
        SCOPED_TRACE(c.golden);
        const QString text = printed(c, sink);
        QFile golden(goldenPath(QString::fromUtf8(c.golden)));
        // In writing mode the page text replaces the golden file and nothing is compared for that
        // case.
        if (write) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write(text.toUtf8());
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
        // Both sides go through std::string so a failure prints the two texts in full.
        EXPECT_EQ(text.toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
    }
}

// A template added to Reports/ gets its pages kept here too.
TEST_F(ReportPages, EveryTemplateOfTheTreeIsPrinted)
{
    // File names are lowercased because the cases mix ".RPT" and ".rpt".
    QStringList printedFiles;
    for (const PrintedCase &c : cases()) {
        printedFiles << QString::fromUtf8(c.file).toLower();
    }
    const QDir reports(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
    const QStringList files = reports.entryList(QDir::Files);
    // An empty or missing folder would let the loop below pass with nothing checked.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        // Every file in Reports/ counts, whatever its extension, so each one needs a case in
        // cases().
        EXPECT_TRUE(printedFiles.contains(file.toLower())) << file.toStdString() << " has no printed case";
    }
}

// Paging by arithmetic: every row on exactly one page and in order, a group's heading again on
// every page it goes on to and never left alone at a page's foot; rows kept in a temporary file
// page the same; texts too wide for their cells stay inside them; cell texts and their parts.
#include "TemplateFolder.h"
#include "platform/report/BandPainter.h"
#include "platform/report/Report.h"
#include "platform/report/RowStore.h"
#include "platform/report/TextTemplate.h"
#include "support/Fakes.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::Report;

namespace {

// Exams 101, 205 and 309 with 250, 3 and 120 lines.
std::shared_ptr<Report> numberedReport(TestDataFolder &data, TemplateFolder &folder)
{
    // Request numbers 1–250, 251–253 and 254–373 follow on without gaps. This gives the 373 slips
    // C1J to C373J that the test expects in order.
    addRequests(data, 1, 250, QStringLiteral("101"));
    addRequests(data, 251, 3, QStringLiteral("205"));
    addRequests(data, 254, 120, QStringLiteral("309"));
    const auto report = Report::open(folder.write(QStringLiteral("Numbered.RPT"), numberedRequests()));
    report->setConnection(data.connection());
    // No progress window opens during render() for these 373 rows.
    report->setShowProgress(false);
    return report;
}

} // namespace

TEST(ReportPaging, EveryRowOnceInOrderWithItsHeadingOnEveryPage)
{
    TestDataFolder data;
    TemplateFolder folder;
    const auto report = numberedReport(data, folder);
    const report::RenderedReport &rendered = report->render();
    ASSERT_GT(rendered.pageCount(), 5);

    // The rows of all pages are the rows of the dataset, once each, in order, numbered per exam.
    QStringList slips;
    QStringList numbers;
    for (int page = 0; page < rendered.pageCount(); ++page) {
        for (const QStringList &row : rendered.pageRows(page)) {
            // On each page row, column 0 is the per-exam number and column 1 the slip.
            numbers << row[0];
            slips << row[1];
        }
    }
    QStringList expectedSlips;
    QStringList expectedNumbers;
    for (int i = 1; i <= 373; ++i) {
        expectedSlips << QStringLiteral("C%1J").arg(i);
        // Numbering restarts in each exam. i up to 250 keeps its number, 251–253 become 1–3, and
        // 254–373 become 1–120.
        expectedNumbers << QString::number(i <= 250 ? i : i <= 253 ? i - 250 : i - 253);
    }
    EXPECT_EQ(slips, expectedSlips);
    EXPECT_EQ(numbers, expectedNumbers);

    // Page 0 is skipped because it opens with the report's own header bands, not an exam heading.
    for (int page = 1; page < rendered.pageCount(); ++page) {
        const QString text = rendered.pageText(page);
        // A page starts with an exam's heading and its column titles, whether the exam goes on
        // or starts there, or with the grand total.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Exam ")) || text.startsWith(QStringLiteral("Grand total")))
            << "page " << page + 1 << ":\n"
            << text.toStdString();
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString lastLine = rendered.pageText(page - 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts).last();
        // The page before must not end with the column titles (the last of which is "Amount") or
        // the heading of exam 309. Either would be a heading left alone at a page's foot.
        EXPECT_FALSE(lastLine == QLatin1String("Amount") || lastLine.startsWith(QLatin1String("Exam 3")))
            << "page " << page << " ends with a heading";
        if (text.startsWith(QStringLiteral("Exam "))) {
            // The three lines after the heading are the column titles, repeated on each page the
            // exam goes on to.
            EXPECT_EQ(lines.mid(1, 3), (QStringList {"No.", "Slip", "Amount"})) << "page " << page + 1;
        }
    }
    const QString last = rendered.pageText(rendered.pageCount() - 1);
    EXPECT_TRUE(last.contains(QStringLiteral("Exam total 12,000.00 in 120\n"))) << last.toStdString();
    // The grand total is the very last text of the report.
    EXPECT_TRUE(last.endsWith(QStringLiteral("Grand total 37,300.00 in 373\n"))) << last.toStdString();

    // The group tree points at the page each exam's heading is on.
    const auto &groups = rendered.groupTree();
    ASSERT_EQ(groups.size(), 3u);
    // group.page is the first page with the heading, so no earlier page may hold it.
    for (const report::PagedGroup &group : groups) {
        const QString heading = QStringLiteral("Exam %1\n").arg(group.label);
        EXPECT_TRUE(rendered.pageText(group.page).contains(heading)) << group.label.toStdString();
        for (int page = 0; page < group.page; ++page) {
            EXPECT_FALSE(rendered.pageText(page).contains(heading)) << group.label.toStdString();
        }
    }

    // The printed pages are the pages counted.
    QTemporaryDir out;
    rendered.exportPdf(out.filePath(QStringLiteral("numbered.pdf")));
    const QString printed = pdfFileText(out.filePath(QStringLiteral("numbered.pdf")));
    // The PDF must have one form feed per page and the same count in its "Page N of N" footer.
    EXPECT_EQ(printed.count(QLatin1Char('\f')), rendered.pageCount());
    EXPECT_TRUE(printed.contains(QStringLiteral("Page %1 of %1").arg(rendered.pageCount())));
}

TEST(ReportPaging, RowsKeptInATemporaryFilePageTheSame)
{
    TestDataFolder data;
    TemplateFolder folder;
    const auto inMemory = numberedReport(data, folder);
    // The same template and data are used, but the rows are kept under a 2048 memory limit.
    const auto inFile = Report::open(folder.path(QStringLiteral("Numbered.RPT")));
    inFile->setConnection(data.connection());
    inFile->setRowMemoryLimit(2048);

    const report::RenderedReport &memory = inMemory->render();
    const report::RenderedReport &file = inFile->render();
    EXPECT_FALSE(memory.keepsRowsInFiles());
    // Only the second report's rows went to a file, yet every page text matches.
    EXPECT_TRUE(file.keepsRowsInFiles());
    ASSERT_EQ(file.pageCount(), memory.pageCount());
    for (int page = 0; page < memory.pageCount(); ++page) {
        EXPECT_EQ(file.pageText(page), memory.pageText(page)) << "page " << page + 1;
    }
}

TEST(ReportRowStore, ReadsBackAnyRangeFromMemoryAndFile)
{
    const auto cells = [](int row) {
        // Each row has three cells: a label, an empty text, and a non-ASCII text whose length
        // varies with row % 7.
        return QStringList {QStringLiteral("r%1").arg(row), QString(),
                            QStringLiteral("PEÑA, JOSÉ \u2014 %1").arg(QString(row % 7, QLatin1Char('x')))};
    };
    // The store has three columns and a 4096 memory limit, which 2000 rows exceed, so it spills to
    // a file.
    report::RowStore store(3, 4096);
    for (int row = 0; row < 2000; ++row) {
        const QStringList texts = cells(row);
        store.append(texts.constData());
    }
    EXPECT_TRUE(store.isSpilled());
    EXPECT_EQ(store.rowCount(), 2000);
    struct Range
    {
        qint64 begin;
        qint64 end;
    };
    // An end past the row count is clipped: (1990, 2500) yields 10 rows. An empty range, (5, 5),
    // yields none.
    for (const Range range :
         {Range {0, 1}, Range {0, 2000}, Range {1995, 2000}, Range {37, 1500}, Range {5, 5}, Range {1990, 2500}}) {
        const std::vector<QStringList> rows = store.rows(range.begin, range.end);
        ASSERT_EQ(qint64(rows.size()), std::min<qint64>(range.end, 2000) - range.begin);
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r], cells(int(range.begin + qint64(r))));
        }
    }

    // With the default limit, a single row stays in memory.
    report::RowStore longText(1);
    const QString huge(70000, QLatin1Char('a'));
    longText.append(&huge);
    // A 70000-character text is cut to 0xFFFF characters, which is 65535.
    EXPECT_EQ(longText.rows(0, 1).front().front().size(), 0xFFFF);
    EXPECT_FALSE(longText.isSpilled());
}

TEST(ReportBands, ATextTooWideForItsCellStaysInsideIt)
{
    report::BandPainter bands;
    report::BandDefinition definition;
    definition.cells.resize(2);
    // Cell 0 spans 0–80 and cell 1 spans 80–220, in the same units as the image's pixels.
    const std::vector<std::pair<double, double>> spans = {{0, 80}, {80, 220}};
    const report::BandLayout layout = bands.layout(definition, spans, {{}, {}}, 0);

    // Slightly too wide: narrowed, all of it shown; far too wide: narrowed and cut.
    const QString slightly = QStringLiteral("BONE SCAN (WB)");
    // These asserts check the premise: "slightly" is wider than the usable 80 - 2 * inset, but it
    // fits once narrowed by NarrowestText.
    ASSERT_GT(bands.textWidth(0, slightly), 80 - 2 * layout.inset);
    ASSERT_LT(bands.textWidth(0, slightly) * report::BandPainter::NarrowestText, 80 - 2 * layout.inset);
    const QString far = QStringLiteral("MYOCARDIAL PERFUSION SPECT (PHARMACOLOGIC STRESS/REST)");
    for (const QString &text : {slightly, far}) {
        QImage image(300, int(layout.height), QImage::Format_RGB32);
        // 3780 dots per metre is 3780 × 0.0254, which is about 96 dots per inch.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QPainter painter(&image);
        bands.paint(painter, layout, 0, {text, QString()});
        painter.end();
        int rightmostInk = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                // Any pixel darker than gray 160 counts as ink. The rightmost ink column found is
                // then kept.
                if (qGray(image.pixel(x, y)) < 160) {
                    rightmostInk = x;
                }
            }
        }
        EXPECT_GT(rightmostInk, 50) << text.toStdString();
        // Text was drawn (ink past 50), and none of it crosses the cell's right edge at 80, for
        // both texts.
        EXPECT_LT(rightmostInk, 80) << text.toStdString();
    }
}

TEST(ReportTextTemplate, FieldsAndPartsFillFromTheScope)
{
    class Scope : public report::TextScope
    {
    public:
        // "a" is "1", "b" is present but empty, and any other name is absent.
        std::optional<QString> text(const QString &name) const override
        {
            if (name == QLatin1String("a")) {
                return QStringLiteral("1");
            }
            if (name == QLatin1String("b")) {
                return QString();
            }
            return std::nullopt;
        }
    };
    struct Case
    {
        const char *text;
        const char *filled;
    };
    // Spaces inside braces are ignored. The empty "b" counts as unset, so {{#b}} is skipped and
    // {{^b}} is shown. Parts nest, and stray braces pass through unchanged.
    const QList<Case> cases = {
        {"{{a}}-{{b}}-{{ a }}", "1--1"},
        {"{{#a}}has a{{/a}}{{#b}}has b{{/b}}{{^b}} and no b{{/b}}", "has a and no b"},
        {"{{#a}}{{^b}}nested {{a}}{{/b}}{{/a}}", "nested 1"},
        {"plain text, {braces} and }} too", "plain text, {braces} and }} too"},
    };
    for (const Case &c : cases) {
        const auto compiled = report::TextTemplate::compile(QString::fromUtf8(c.text), QStringLiteral("case"));
        EXPECT_EQ(compiled.fill(Scope()), QString::fromUtf8(c.filled)) << c.text;
    }
    // singleField() gives the name only when the whole text is one field; any other text makes it
    // empty.
    EXPECT_EQ(report::TextTemplate::compile(QStringLiteral("{{ Amount }}"), QString()).singleField(),
              QStringLiteral("Amount"));
    EXPECT_TRUE(report::TextTemplate::compile(QStringLiteral("{{Amount}} PHP"), QString()).singleField().isEmpty());
    // Both failures start with the context name passed to compile(), here "Cell".
    EXPECT_EQ(
        errorOf([] { report::TextTemplate::compile(QStringLiteral("{{c}}"), QStringLiteral("Cell")).fill(Scope()); }),
        QStringLiteral("Cell: it names {{c}}, which is no field, parameter or dataset here."));
    EXPECT_EQ(errorOf([] { report::TextTemplate::compile(QStringLiteral("{{#a}}x{{/b}}"), QStringLiteral("Cell")); }),
              QStringLiteral("Cell: {{/b}} closes {{#a}}."));
}

TEST(ReportPaging, WrappedTextTakesTheLinesItNeedsAcrossPages)
{
    TestDataFolder data;
    TemplateFolder folder;
    QStringList words;
    for (int i = 1; i <= 1500; ++i) {
        words << QStringLiteral("word%1").arg(i);
    }
    // The newline splits the body into two paragraphs, and the second must start a line of its
    // own.
    const QString body = words.mid(0, 1000).join(QLatin1Char(' ')) + QStringLiteral("\nSecond paragraph: ")
        + words.mid(1000).join(QLatin1Char(' '));
    const auto report = Report::open(folder.write(QStringLiteral("Sheet.RPT"), QStringLiteral(R"TPL({
  "parameters": ["Body"],
  "datasets": [{"name": "sections", "sql": "SELECT 'FINDINGS' AS Heading, :Body AS Body UNION ALL SELECT 'CONCLUSION', 'Normal study.'"}]
}
---
[{"text": "RESULT SHEET", "size": 12, "bold": true},
 {"each": "sections", "items": [
   {"text": "{{rowNo}}. {{Heading}}", "bold": true, "padTop": 8, "keep": true},
   {"cells": [{"text": "", "width": 3}, {"text": "{{Body}}", "width": 97}], "size": 10, "wrap": true}]}]
)TPL")));
    report->setConnection(data.connection());
    // The 1500-word text is bound to :Body and comes back as a column of the first section.
    report->setParameterValues({body});
    const report::RenderedReport &rendered = report->render();
    ASSERT_GT(rendered.pageCount(), 2);

    // Every word once and in order; the second paragraph starts a line of its own.
    QStringList lines;
    for (int page = 0; page < rendered.pageCount(); ++page) {
        lines << rendered.pageText(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    const QString text = lines.join(QLatin1Char(' '));
    EXPECT_TRUE(
        text.contains(words.mid(0, 1000).join(QLatin1Char(' ')) + QStringLiteral(" Second paragraph: word1001")));
    // The wrapped body ends with word1500, and the numbered second section follows straight after
    // it.
    EXPECT_TRUE(text.endsWith(QStringLiteral("word1500 2. CONCLUSION Normal study.")));
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("Second paragraph: word1001"));
    }));
    EXPECT_TRUE(lines.startsWith(QStringLiteral("RESULT SHEET")));
    EXPECT_EQ(lines[1], QStringLiteral("1. FINDINGS"));

    // No heading is left at a page's foot: it goes with the first line it heads.
    for (int page = 0; page < rendered.pageCount(); ++page) {
        const QStringList onPage = rendered.pageText(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_FALSE(onPage.last().endsWith(QLatin1String("FINDINGS"))
                     || onPage.last().endsWith(QLatin1String("CONCLUSION")))
            << "page " << page + 1;
    }
}

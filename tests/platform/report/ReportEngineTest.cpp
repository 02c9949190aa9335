// The report engine: templates and their errors, parameter binding, datasets, groups, totals,
// subreports, pages and the viewer widget.
#include "TemplateFolder.h"
#include "platform/report/DatasetReader.h"
#include "platform/report/RenderProgress.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Form.h"
#include "support/Fakes.h"
#include "support/TestDataFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::Report;
using report::ReportError;

namespace {

// A template is a JSON header, then a line holding only "---", then a JSON array of body bands.
// Here the header declares three parameters, and the single text band prints their values joined
// by "|".
const QString ThreeFields
    = QStringLiteral(R"TPL({"title": "Three", "parameters": ["StartDate", "EndDate", "CompanyName"]}
---
[{"text": "{{param.StartDate}}|{{param.EndDate}}|{{param.CompanyName}}"}])TPL");

QString valueText(const std::optional<Value> &value)
{
    return value ? value->toString() : QStringLiteral("<none>");
}

// Parameters are read by index from 0 up to parameterCount() - 1. The list therefore follows the
// header's declaration order, which for ThreeFields is StartDate, EndDate, CompanyName.
QStringList fieldTexts(const Report &report)
{
    QStringList texts;
    for (int i = 0; i < report.parameterCount(); ++i) {
        texts << valueText(report.parameterValue(i));
    }
    return texts;
}

} // namespace

TEST(ReportParameters, ValuesGoToTheFieldsByPosition)
{
    struct Case
    {
        const char *name;
        // There is one value list per setParameterValues call, applied in order. expected is the
        // field texts after the last call.
        QList<QList<Value>> calls;
        QStringList expected;
    };
    // These cases pin down the positional rule. Value i goes to field i and extra values are
    // dropped. Fields past the end of a list keep what they held, so {"a","b","c"} followed by
    // {"x"} leaves "x", "b", "c", and an empty list changes nothing.
    const QList<Case> cases = {
        {"no values touch nothing", {{}}, {"<none>", "<none>", "<none>"}},
        {"surplus values are ignored",
         {{"12/1/2026", "12/31/2026", "St. Luke", "extra"}},
         {"12/1/2026", "12/31/2026", "St. Luke"}},
        {"missing values leave the last fields empty", {{"12/1/2026"}}, {"12/1/2026", "<none>", "<none>"}},
        {"a shorter list keeps what later fields had", {{"a", "b", "c"}, {"x"}}, {"x", "b", "c"}},
        {"an empty list after values keeps them", {{"a", "b", "c"}, {}}, {"a", "b", "c"}},
    };
    TemplateFolder folder;
    const QString path = folder.write(QStringLiteral("Three.RPT"), ThreeFields);
    for (const Case &c : cases) {
        // Each case opens the report afresh, so values from one case never carry into the next.
        const auto report = Report::open(path);
        for (const QList<Value> &values : c.calls) {
            report->setParameterValues(values);
        }
        EXPECT_EQ(fieldTexts(*report), c.expected) << c.name;
    }
}

TEST(ReportParameters, NamedValuesMatchUpperCased)
{
    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Three.RPT"), ThreeFields));
    // Names match without regard to case: "companyname" finds CompanyName. A name the template
    // does not declare, such as "@IDNUM", returns false instead of throwing.
    EXPECT_TRUE(report->setParameter(QStringLiteral("companyname"), QStringLiteral("Hospital")));
    EXPECT_TRUE(report->setParameter(QStringLiteral("STARTDATE"), QStringLiteral("12/1/2026")));
    EXPECT_FALSE(report->setParameter(QStringLiteral("@IDNUM"), QStringLiteral("1001")));
    EXPECT_EQ(fieldTexts(*report), (QStringList {"12/1/2026", "<none>", "Hospital"}));
    EXPECT_EQ(valueText(report->parameterValue(QStringLiteral("CompanyName"))), QStringLiteral("Hospital"));
}

TEST(ReportParameters, FixedOnceTheReportIsRendered)
{
    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Three.RPT"), ThreeFields));
    // The expected output holds the "&" unchanged, so parameter values reach the plain text as
    // given.
    report->setParameterValues({"12/1/2026", "12/31/2026", "A & B Hospital"});
    EXPECT_TRUE(report->render().plainText().contains(QStringLiteral("12/1/2026|12/31/2026|A & B Hospital")));
    // Once render() has run, the parameters are fixed: both the positional and the named setter
    // throw ReportError.
    EXPECT_THROW(report->setParameterValues({"x"}), ReportError);
    EXPECT_THROW(report->setParameter(QStringLiteral("EndDate"), QStringLiteral("x")), ReportError);
}

TEST(ReportTemplates, FileNamesMatchWithoutRegardToCase)
{
    TemplateFolder folder;
    folder.write(QStringLiteral("NuclearTrans.RPT"), ThreeFields);
    // The caller spells the name in a different case and with backslash separators. open still
    // finds NuclearTrans.RPT, and fileName() gives the name as the caller spelt it, not as it is
    // stored on disk.
    QString callerPath = folder.path(QStringLiteral("nucleartrans.rpt"));
    callerPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const auto report = Report::open(callerPath);
    EXPECT_EQ(report->fileName(), QStringLiteral("nucleartrans.rpt"));
    // parameterNames() keeps the spelling and order of the header's declaration.
    EXPECT_EQ(report->parameterNames(), (QStringList {"StartDate", "EndDate", "CompanyName"}));
}

TEST(ReportTemplates, BrokenTemplatesAreNamedWithWhatIsWrong)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    // Each case breaks one rule. The rules covered are the missing separator, header JSON errors
    // with their line number, and a name declared twice in different cases ("A" and "a"). They
    // also include an unknown column format, a dataset without name or sql, a group naming an
    // unknown dataset and an unknown page size. The rest are body JSON and shape errors, unclosed
    // or stray parts, unknown keys and alignments, and columns summing to 60 + 50 = 110 per cent.
    // The last ones are a header band given as a bare string, and a subreport declared without a
    // body or a body never declared.
    const QList<Case> cases = {
        {"{\"title\": \"x\"}\n[]", "must end with a line holding only \"---\""},
        {"{\"title\": \"x\",\n\"parameters\": [\"A\"\n\"B\"]}\n---\n[]", "not valid JSON (line 3"},
        {"[1, 2]\n---\n[]", "header is not a JSON object"},
        {"{\"parameters\": [\"A\", \"a\"]}\n---\n[]", "\"a\" is declared twice"},
        {"{\"datasets\": [{\"name\": \"d\", \"sql\": \"SELECT 1\", \"columns\": {\"X\": \"currency\"}}]}\n---\n[]",
         "column \"X\" has the unknown format \"currency\""},
        {"{\"datasets\": [{\"name\": \"d\"}]}\n---\n[]", "dataset 1 needs a name and its sql"},
        {"{\"groups\": [{\"dataset\": \"nope\", \"column\": \"X\"}]}\n---\n[]", "names the dataset \"nope\""},
        {"{\"page\": {\"size\": \"B9\"}}\n---\n[]", "page size \"B9\" is unknown"},
        {"{}\n---\n[\n{\"text\": }]", "the body is not valid JSON (line 4"},
        {"{}\n---\n{\"text\": \"x\"}", "the body is not a JSON array of bands"},
        {"{}\n---\n[{\"text\": \"x\"}, {\"text\": \"{{#rows}}unclosed\"}]",
         "item 2 of the body: the part {{#rows}} is not closed"},
        {"{}\n---\n[{\"text\": \"{{/rows}}\"}]", "{{/rows}} closes a part that was never opened"},
        {"{}\n---\n[{\"text\": \"x\", \"colour\": \"red\"}]", "item 1 of the body has the unknown key \"colour\""},
        {"{}\n---\n[{\"text\": \"x\", \"align\": \"justify\"}]", "has the alignment \"justify\""},
        {"{}\n---\n[{\"table\": \"d\"}]", "item 1 of the body has a table without columns"},
        {"{}\n---\n[{\"table\": \"d\", \"columns\": [{\"title\": \"A\", \"width\": 60}, {\"title\": \"B\", \"width\": "
         "50}]}]",
         "has columns 110 per cent wide together"},
        {"{}\n---\n[{\"table\": \"d\", \"columns\": [{\"title\": \"A\", \"width\": 50}], \"header\": [\"titles\"]}]",
         "item 1, header band 1 of the body is a text"},
        {"{\"subreports\": {\"Summary\": {}}}\n---\n[]", "no \"--- subreport Summary\" body"},
        {"{}\n---\n[]\n--- subreport Extra\n[]", "the header does not declare"},
    };
    TemplateFolder folder;
    for (const Case &c : cases) {
        // Every case rewrites the same file, so each message must quote "Broken.RPT".
        const QString path = folder.write(QStringLiteral("Broken.RPT"), QString::fromUtf8(c.text));
        const QString message = errorOf([&] { Report::open(path); });
        EXPECT_TRUE(message.contains(QStringLiteral("\"Broken.RPT\""))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
    }

    // A file that does not exist gets its own message, which names the file and the folder it was
    // looked for in.
    const QString missing = errorOf([&] { Report::open(folder.path(QStringLiteral("Nowhere.RPT"))); });
    EXPECT_TRUE(missing.startsWith(QStringLiteral("The report template \"Nowhere.RPT\" was not found in ")))
        << missing.toStdString();
}

TEST(ReportDatasets, NamedParametersBecomePlaceholdersOutsideQuotes)
{
    struct Case
    {
        QString sql;
        QString expected;
        QStringList names;
    };
    // Colons inside single-quoted, double-quoted or bracketed text stay as they are. A repeated
    // name is listed once per use ("A", "A"), so each "?" gets its own bound value. Names may
    // begin with "@".
    const QList<Case> cases = {
        {"SELECT * FROM t WHERE a >= :StartDate AND b < :EndDate",
         "SELECT * FROM t WHERE a >= ? AND b < ?",
         {"StartDate", "EndDate"}},
        {"SELECT ':Not', \"a:b\", [x:y] FROM t WHERE c = :Kind",
         "SELECT ':Not', \"a:b\", [x:y] FROM t WHERE c = ?",
         {"Kind"}},
        {"SELECT :A, :A || 'x'", "SELECT ?, ? || 'x'", {"A", "A"}},
        {"SELECT * FROM t WHERE id = :@IDNUM", "SELECT * FROM t WHERE id = ?", {"@IDNUM"}},
        {"SELECT time('10:30'), 1", "SELECT time('10:30'), 1", {}},
        {"SELECT * FROM t WHERE id = :@IDNUM AND k = :@PatientType AND e = ':@x'",
         "SELECT * FROM t WHERE id = ? AND k = ? AND e = ':@x'",
         {"@IDNUM", "@PatientType"}},
    };
    for (const Case &c : cases) {
        QStringList names;
        // names receives one entry per placeholder, in the order the placeholders appear in the
        // text.
        EXPECT_EQ(report::DatasetReader::positional(c.sql, &names), c.expected);
        EXPECT_EQ(names, c.names) << c.sql.toStdString();
    }
}

namespace {

// Date parameters feed the dataset's SQL. The upper bound is "before EndDate plus one day", so a
// row at any time on the last day counts. Amount is money and summed, and rows are grouped by
// ItemID. Each group has a header that repeats the column titles ("columns") and a footer with the
// group's own total and count. The "unless" band prints when lines has no rows, and the last band
// gives the dataset-wide total and count.
const QString Requests = QStringLiteral(R"TPL({
  "title": "Requests By Exam",
  "parameters": [{"name": "StartDate", "type": "date"}, {"name": "EndDate", "type": "date"}],
  "tables": ["NUCLEAR.dbo.tbNucMaster"],
  "datasets": [{
    "name": "lines",
    "sql": ["SELECT ItemID, RefNum, Amount, TransDate FROM main.tbNucMaster",
            "WHERE TransDate >= to_date(:StartDate) AND TransDate < date(to_date(:EndDate), '+1 day')",
            "ORDER BY ItemID, TransDate"],
    "columns": {"Amount": "money", "TransDate": "date"},
    "sum": ["Amount"]
  }],
  "groups": [{"dataset": "lines", "column": "ItemID"}]
}
---
[
  {"text": "{{hospitalName}}", "size": 14, "bold": true},
  {"text": "{{hospitalAddress}}"},
  {"text": "From {{param.StartDate}} to {{param.EndDate}}"},
  {"table": "lines",
   "columns": [{"title": "No.", "width": 10, "text": "{{rowNo}}"}, {"title": "Date", "width": 30, "text": "{{TransDate}}"},
               {"title": "Slip", "width": 30, "text": "{{RefNum}}"},
               {"title": "Amount", "width": 30, "align": "right", "text": "{{Amount}}"}],
   "groups": [{"header": [{"text": "Exam {{key}}", "bold": true}, "columns"],
               "footer": [{"text": "Exam total {{total.Amount}} in {{count}}"}], "repeat": true}]},
  {"unless": "lines", "text": "No requests."},
  {"text": "Grand total {{lines.total.Amount}} in {{lines.count}}"}
]
)TPL");

void addRequest(TestDataFolder &data, int number, const QString &item, const QString &refNum, const QString &amount,
                const QString &when)
{
    // Only ItemID, Amount, RefNum, TransDate and the request number vary between calls; the other
    // columns are always the same values.
    data.insert(QStringLiteral("tbNucMaster"),
                {{"RequestNum", number},
                 {"HospNum", "H1"},
                 {"IdNum", "1001"},
                 {"ItemID", item},
                 {"RevenueID", "NU"},
                 {"Amount", amount},
                 {"RefNum", refNum},
                 {"TransDate", when}});
}

} // namespace

TEST(ReportRendering, RowsAreGroupedNumberedAndTotalledExactly)
{
    TestDataFolder data;
    // There are two rows for exam 101 inside the period, and one row whose key and slip look like
    // markup. There is also a 101 row at midnight on 01/01/2027, which falls outside the period.
    addRequest(data, 1, "101", "C1J", "0.10", "12/01/2026 09:00:00 AM");
    addRequest(data, 2, "101", "C2J", "0.20", "12/02/2026 10:00:00 AM");
    addRequest(data, 3, "<b>", "C3J & <i>", "1500.00", "12/31/2026 11:59:00 PM");
    addRequest(data, 4, "101", "C4J", "99.00", "01/01/2027 12:00:00 AM");

    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Requests.RPT"), Requests));
    report->setHospitalName(QStringLiteral("Mercy General"));
    report->setHospitalAddress(QStringLiteral("12 Rizal Ave."));
    // The two dates are spelt differently, "12/1/2026" and "2026/12/31". Both print as 12/01/2026
    // and 12/31/2026, so date parameters are read and then reformatted.
    report->setParameterValues({"12/1/2026", "2026/12/31"});
    // The declared table is logged on to the test connection under NUCLEAR. Without this, render()
    // fails with "its tables were not logged on".
    report->tables().front().logOn(data.connection(), QStringLiteral("NUCLEAR"));

    const QString text = report->render().plainText();
    // Row numbers restart at 1 in each group, and cells come out one per line. Money prints with
    // two decimals and thousands separators (1500.00 becomes 1,500.00). The group total is exactly
    // 0.10 + 0.20 = 0.30, and the grand total is 0.30 + 1,500.00 = 1,500.30 over 3 rows.
    // Markup-like values print literally.
    for (const char *expected :
         {"Mercy General", "12 Rizal Ave.", "From 12/01/2026 to 12/31/2026", "Exam 101", "1\n12/01/2026\nC1J\n0.10\n",
          "2\n12/02/2026\nC2J\n0.20\n", "Exam total 0.30 in 2", "Exam <b>", "1\n12/31/2026\nC3J & <i>\n1,500.00\n",
          "Exam total 1,500.00 in 1", "Grand total 1,500.30 in 3"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // C4J's time, 01/01/2027 12:00:00 AM, is not before 12/31/2026 plus one day, so the row is
    // left out.
    EXPECT_FALSE(text.contains(QStringLiteral("C4J")));
    // There is one tree entry per group, in the order the rows give them, labelled with the raw
    // key.
    const auto &groups = report->render().groupTree();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].label, QStringLiteral("101"));
    EXPECT_EQ(groups[1].label, QStringLiteral("<b>"));
}

namespace {

// A one-table report of the columns N, D (a date), Amount (money, summed under the table) and K over
// the rows the statement's lines give, rendered: its first page's rows and its plain text.
std::pair<std::vector<QStringList>, QString> renderLines(const QStringList &sql)
{
    // Each statement line becomes its own JSON string in the "sql" array, because the lines are
    // joined with "\", \"". A line holding a double quote would therefore break the template. The
    // footer's four cells line up with the four columns.
    const QString tpl = QStringLiteral(R"TPL({
  "datasets": [{
    "name": "lines",
    "sql": ["%1"],
    "columns": {"D": "date", "Amount": "money", "N": "integer"},
    "sum": ["Amount"]
  }]
}
---
[
  {"table": "lines",
   "columns": [{"title": "N", "width": 10, "text": "{{N}}"}, {"title": "D", "width": 30, "text": "{{D}}"},
               {"title": "Amount", "width": 30, "text": "{{Amount}}"}, {"title": "K", "width": 30, "text": "{{K}}"}],
   "footer": [{"cells": ["Total", "", "{{lines.total.Amount}}", ""]}]}
]
)TPL")
                            .arg(sql.join(QStringLiteral("\", \"")));
    TestDataFolder data;
    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Lines.RPT"), tpl));
    // This template declares no tables, so the connection is given to the report itself.
    report->setConnection(data.connection());
    const report::RenderedReport &rendered = report->render();
    // Only the first page's rows are returned, and the callers expect all their rows to be on it.
    return {rendered.pageRows(0), rendered.plainText()};
}

} // namespace

TEST(ReportRendering, EachRowPrintsAndAddsItsOwnValuesWhereRowsRepeatThem)
{
    // Runs of equal fields, a field that changes back, nulls, and an amount stored once as a whole
    // number of millionths and once as the text of the same digits (which read as different amounts).
    const auto [rows, text] = renderLines(
        {"SELECT 1 AS N, '2024-05-01' AS D, 1500000 AS Amount, 'x' AS K",
         "UNION ALL SELECT 2, '2024-05-01', 1500000, 'x'", "UNION ALL SELECT 3, '2024-05-02', '1500000', 'x'",
         "UNION ALL SELECT 4, '2024-05-02', '1500000', 'y'", "UNION ALL SELECT 5, '2024-05-02', NULL, 'y'",
         "UNION ALL SELECT 6, '2024-05-01', 1500000, NULL", "ORDER BY N"});
    // The whole number 1500000 in millionths prints as 1.50, while the text '1500000' prints as
    // 1,500,000.00, and a NULL prints empty. Row 6 checks that D and K are taken from that row,
    // not the row before.
    const std::vector<QStringList> expected = {
        {"1", "05/01/2024", "1.50", "x"},
        {"2", "05/01/2024", "1.50", "x"},
        {"3", "05/02/2024", "1,500,000.00", "x"},
        {"4", "05/02/2024", "1,500,000.00", "y"},
        {"5", "05/02/2024", "", "y"},
        {"6", "05/01/2024", "1.50", ""},
    };
    EXPECT_EQ(rows, expected);
    // The total is three rows at 1.50 (4.50) plus two at 1,500,000.00, which comes to
    // 3,000,004.50. The NULL amount adds nothing.
    EXPECT_TRUE(text.contains(QStringLiteral("Total\n\n3,000,004.50\n"))) << text.toStdString();
}

TEST(ReportRendering, AFirstRowOfNullsPrintsEmptyFieldsAndTheNextRowsTheirOwn)
{
    // A field's cache starts out holding no stored form, as a NULL does: the first row's NULLs must
    // still be printed as empty, and a later row's value never taken for one.
    const auto [rows, text] = renderLines({"SELECT 1 AS N, NULL AS D, NULL AS Amount, NULL AS K",
                                           "UNION ALL SELECT 2, '2024-05-01', 1500000, 'x'",
                                           "UNION ALL SELECT 3, NULL, NULL, NULL", "ORDER BY N"});
    // Row 3 goes back to NULLs after row 2 had values, so it must print empty rather than repeat
    // row 2.
    const std::vector<QStringList> expected = {
        {"1", "", "", ""},
        {"2", "05/01/2024", "1.50", "x"},
        {"3", "", "", ""},
    };
    EXPECT_EQ(rows, expected);
    // Only row 2 has an amount, so the total is 1.50.
    EXPECT_TRUE(text.contains(QStringLiteral("Total\n\n1.50\n"))) << text.toStdString();
}

TEST(ReportRendering, AnEmptyPeriodRendersItsEmptyText)
{
    // The data folder is empty and no parameters are set, yet render() still succeeds.
    TestDataFolder data;
    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Requests.RPT"), Requests));
    report->setConnection(data.connection());
    const QString text = report->render().plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("No requests."))) << text.toStdString();
    // With no rows, the "unless" band shows, the total is 0.00 over 0 rows, and everything fits on
    // one page.
    EXPECT_TRUE(text.contains(QStringLiteral("Grand total 0.00 in 0"))) << text.toStdString();
    EXPECT_EQ(report->render().pageCount(), 1);
}

TEST(ReportRendering, FailuresNameTheReport)
{
    TestDataFolder data;
    TemplateFolder folder;
    const auto notLoggedOn = Report::open(folder.write(QStringLiteral("Requests.RPT"), Requests));
    // This report declares a table but was neither logged on nor given a connection.
    EXPECT_TRUE(errorOf([&] { notLoggedOn->render(); }).contains(QStringLiteral("its tables were not logged on")));

    // open() succeeds, and only render() reports a :Name in the SQL that is not a declared
    // parameter.
    const auto unknown = Report::open(
        folder.write(QStringLiteral("Unknown.RPT"),
                     QStringLiteral("{\"datasets\": [{\"name\": \"d\", \"sql\": \"SELECT :Nope\"}]}\n---\n[]")));
    unknown->setConnection(data.connection());
    EXPECT_TRUE(errorOf([&] {
                    unknown->render();
                }).contains(QStringLiteral("uses :Nope, which is not one of its parameter fields")));

    const auto badSql = Report::open(folder.write(
        QStringLiteral("BadSql.RPT"),
        QStringLiteral("{\"datasets\": [{\"name\": \"d\", \"sql\": \"SELECT * FROM main.tbNowhere\"}]}\n---\n[]")));
    badSql->setConnection(data.connection());
    // A database failure is wrapped in a message that starts with the report's and the dataset's
    // names, followed by the database's own text.
    const QString message = errorOf([&] { badSql->render(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("The report \"BadSql.RPT\" could not read its dataset \"d\": ")))
        << message.toStdString();

    // Bands that name what the report does not have.
    struct Case
    {
        const char *body;
        const char *expected;
    };
    // Each case opens without error and fails only at render(). In the first case, {{d.One}}
    // resolves as the dataset's field, and only {{d.Two}} is named. The last case gives two footer
    // cells for a one-column table.
    const QList<Case> cases = {
        {"[{\"text\": \"{{d.One}} {{d.Two}}\"}]",
         "item 1 of the body: it names {{d.Two}}, which is no field, parameter or dataset here."},
        {"[{\"text\": \"x\"}, {\"when\": \"nothing\", \"text\": \"y\"}]",
         "item 2 of the body is shown when \"nothing\" is set, which is no field"},
        {"[{\"table\": \"nope\", \"columns\": [{\"title\": \"A\", \"width\": 50, \"text\": \"x\"}]}]",
         "item 1 of the body is a table of the dataset \"nope\", which the header does not declare."},
        {"[{\"table\": \"d\", \"columns\": [{\"title\": \"A\", \"width\": 50, \"text\": \"{{One}}\"}],"
         " \"footer\": [{\"cells\": [\"a\", \"b\"]}]}]",
         "item 1 of the body, footer band 1 has cells for more than the table's 1 columns."},
    };
    for (const Case &c : cases) {
        const auto report = Report::open(
            folder.write(QStringLiteral("Field.RPT"),
                         QStringLiteral("{\"datasets\": [{\"name\": \"d\", \"sql\": \"SELECT 1 AS One\"}]}\n---\n")
                             + QString::fromUtf8(c.body)));
        report->setConnection(data.connection());
        const QString failure = errorOf([&] { report->render(); });
        EXPECT_TRUE(failure.startsWith(QStringLiteral("The report template \"Field.RPT\" cannot be used: ")))
            << failure.toStdString();
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.expected))) << failure.toStdString();
    }
}

TEST(ReportRendering, SubreportsTakeTheirOwnValues)
{
    TemplateFolder folder;
    // The subreport declares its own parameters, including a date-typed CensusDate separate from
    // the main report's CensusDate.
    const auto report = Report::open(folder.write(QStringLiteral("Census.RPT"), QStringLiteral(R"TPL({
  "parameters": ["CensusDate"],
  "subreports": {"Summary": {"parameters": ["Database", {"name": "CensusDate", "type": "date"}], "tables": ["PATIENT_DATA.dbo.tbCensus"]}}
}
---
[{"text": "Main {{param.CensusDate}}"}, {"subreport": "Summary"}]
--- subreport Summary
[{"text": "Summary of {{param.Database}} on {{param.CensusDate}} for {{hospitalName}}"}])TPL")));
    // The hospital name is set only on the main report, yet the subreport's text shows it.
    report->setHospitalName(QStringLiteral("Mercy General"));
    report->setParameterValues({"12/05/2026"});
    // The lookup ignores case. The reference it returns is the subreport whose values render()
    // uses.
    Report &summary = report->subreport(QStringLiteral("summary"));
    // The subreport's date is spelt "2026/12/05" and still prints as 12/05/2026.
    summary.setParameterValues({"PATIENT_DATA", "2026/12/05"});
    // subreportNames() gives the declared spelling, not the spelling that was looked up.
    EXPECT_EQ(report->subreportNames(), QStringList {"Summary"});
    EXPECT_TRUE(errorOf([&] {
                    report->subreport(QStringLiteral("Detail"));
                }).contains(QStringLiteral("no subreport named \"Detail\"")));

    const QString text = report->render().plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Main 12/05/2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Summary of PATIENT_DATA on 12/05/2026 for Mercy General")))
        << text.toStdString();
}

TEST(ReportTables, PointingAtADatabaseKeepsTheTablePart)
{
    struct Case
    {
        const char *location;
        const char *expected;
    };
    // Only the part before the first dot is replaced: "PATIENT_DATA" becomes "NUCLEAR" while
    // ".dbo.tbCensus" stays. A location without a dot gets the database put in front.
    const QList<Case> cases = {
        {"PATIENT_DATA.dbo.tbCensus", "NUCLEAR.dbo.tbCensus"},
        {"CARDIO.tbFees", "NUCLEAR.tbFees"},
        {"tbNoDatabase", "NUCLEAR.tbNoDatabase"},
    };
    for (const Case &c : cases) {
        report::Table table(QString::fromUtf8(c.location));
        table.pointAt(QStringLiteral("NUCLEAR"));
        EXPECT_EQ(table.location(), QString::fromUtf8(c.expected));
    }
}

// The progress window's title bar shows the report's title whole, however short the label below it.
TEST(ReportProgress, TheWindowShowsTheWholeTitle)
{
    TestDataFolder data;
    for (const char *title :
         {"Nuclear Transaction Report", "Nuclear Transaction Report by Revenue Code, Patient and Day"}) {
        SCOPED_TRACE(title);
        report::RenderProgress progress(true, QString::fromUtf8(title));
        // The size is exactly RowThreshold, the smallest size that shows the window.
        progress.start(report::RenderProgress::RowThreshold, report::RenderProgress::RowThreshold,
                       QStringLiteral("..."), 2);
        ASSERT_TRUE(progress.isShown());
        QProgressDialog *window = nullptr;
        // The window is found as a visible top-level QProgressDialog; if there are several, the
        // last one listed is taken.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QProgressDialog *>(widget); dialog && dialog->isVisible()) {
                window = dialog;
            }
        }
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(title));
        // The width must fit the whole title, short or long, both when the window first shows and
        // after step() shrinks the label to ".".
        EXPECT_TRUE(ui::captionFits(*window, window->width())) << window->width();
        progress.step(QStringLiteral("."));
        EXPECT_TRUE(ui::captionFits(*window, window->width())) << "after the label changed: " << window->width();
    }
}

TEST(ReportProgress, ShownForLargeWorkOnlyAndNeverInsideATransaction)
{
    TestDataFolder data;
    struct Case
    {
        const char *name;
        bool allowed;
        int size;
        bool inTransaction;
        bool shown;
    };
    // The window shows only when the report allows it, the size reaches RowThreshold (RowThreshold
    // - 1 is not enough) and no transaction is open on the connection.
    const QList<Case> cases = {
        {"large work", true, report::RenderProgress::RowThreshold, false, true},
        {"small work", true, report::RenderProgress::RowThreshold - 1, false, false},
        {"the report asks for none", false, report::RenderProgress::RowThreshold, false, false},
        {"a transaction is open", true, report::RenderProgress::RowThreshold, true, false},
    };
    for (const Case &c : cases) {
        if (c.inTransaction) {
            // The transaction is rolled back after the case, so the next case starts with none
            // open.
            data.connection().beginTrans();
        }
        report::RenderProgress progress(c.allowed, QStringLiteral("Transactions"));
        progress.start(c.size, report::RenderProgress::RowThreshold, QStringLiteral("Preparing..."), 2);
        EXPECT_EQ(progress.isShown(), c.shown) << c.name;
        // step() returns true in every case, whether or not the window is shown.
        EXPECT_TRUE(progress.step());
        if (c.inTransaction) {
            data.connection().rollbackTrans();
        }
    }
}

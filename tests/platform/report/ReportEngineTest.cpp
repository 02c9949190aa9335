// The report engine: templates and their errors, parameter binding, datasets, groups, totals,
// subreports, pages and the viewer widget.
#include "platform/report/DatasetReader.h"
#include "platform/report/RenderProgress.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportView.h"
#include "support/Fakes.h"
#include "support/TestDataFolder.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using report::Report;
using report::ReportError;

namespace {

// A folder of template files written by the test.
class TemplateFolder
{
public:
    QString write(const QString &name, const QString &text)
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return file.fileName();
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

const QString ThreeFields
    = QStringLiteral(R"TPL({"title": "Three", "parameters": ["StartDate", "EndDate", "CompanyName"]}
---
<p>{{param.StartDate}}|{{param.EndDate}}|{{param.CompanyName}}</p>)TPL");

QString valueText(const std::optional<Value> &value)
{
    return value ? value->toString() : QStringLiteral("<none>");
}

QStringList fieldTexts(const Report &report)
{
    QStringList texts;
    for (int i = 0; i < report.parameterCount(); ++i) {
        texts << valueText(report.parameterValue(i));
    }
    return texts;
}

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ReportError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(ReportParameters, ValuesGoToTheFieldsByPosition)
{
    struct Case
    {
        const char *name;
        QList<QList<Value>> calls;
        QStringList expected;
    };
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
    report->setParameterValues({"12/1/2026", "12/31/2026", "A & B Hospital"});
    EXPECT_TRUE(report->render().plainText().contains(QStringLiteral("12/1/2026|12/31/2026|A & B Hospital")));
    EXPECT_THROW(report->setParameterValues({"x"}), ReportError);
    EXPECT_THROW(report->setParameter(QStringLiteral("EndDate"), QStringLiteral("x")), ReportError);
}

TEST(ReportTemplates, FileNamesMatchWithoutRegardToCase)
{
    TemplateFolder folder;
    folder.write(QStringLiteral("NuclearTrans.RPT"), ThreeFields);
    QString callerPath = folder.path(QStringLiteral("nucleartrans.rpt"));
    callerPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const auto report = Report::open(callerPath);
    EXPECT_EQ(report->fileName(), QStringLiteral("nucleartrans.rpt"));
    EXPECT_EQ(report->parameterNames(), (QStringList {"StartDate", "EndDate", "CompanyName"}));
}

TEST(ReportTemplates, BrokenTemplatesAreNamedWithWhatIsWrong)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    const QList<Case> cases = {
        {"{\"title\": \"x\"}\n<p>no end of header</p>", "must end with a line holding only \"---\""},
        {"{\"title\": \"x\",\n\"parameters\": [\"A\"\n\"B\"]}\n---\n<p/>", "not valid JSON (line 3"},
        {"[1, 2]\n---\n<p/>", "header is not a JSON object"},
        {"{\"parameters\": [\"A\", \"a\"]}\n---\n<p/>", "\"a\" is declared twice"},
        {"{\"datasets\": [{\"name\": \"d\", \"sql\": \"SELECT 1\", \"columns\": {\"X\": \"currency\"}}]}\n---\n<p/>",
         "column \"X\" has the unknown format \"currency\""},
        {"{\"datasets\": [{\"name\": \"d\"}]}\n---\n<p/>", "dataset 1 needs a name and its sql"},
        {"{\"groups\": [{\"dataset\": \"nope\", \"column\": \"X\"}]}\n---\n<p/>", "names the dataset \"nope\""},
        {"{\"page\": {\"size\": \"B9\"}}\n---\n<p/>", "page size \"B9\" is unknown"},
        {"{}\n---\n<p>{{#rows}}unclosed</p>", "the body has a tag error"},
        {"{\"subreports\": {\"Summary\": {}}}\n---\n<p/>", "no \"--- subreport Summary\" body"},
        {"{}\n---\n<p/>\n--- subreport Extra\n<p/>", "the header does not declare"},
    };
    TemplateFolder folder;
    for (const Case &c : cases) {
        const QString path = folder.write(QStringLiteral("Broken.RPT"), QString::fromUtf8(c.text));
        const QString message = errorOf([&] { Report::open(path); });
        EXPECT_TRUE(message.contains(QStringLiteral("\"Broken.RPT\""))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
    }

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
    const QList<Case> cases = {
        {"SELECT * FROM t WHERE a >= :StartDate AND b < :EndDate",
         "SELECT * FROM t WHERE a >= ? AND b < ?",
         {"StartDate", "EndDate"}},
        {"SELECT ':Not', \"a:b\", [x:y] FROM t WHERE c = :Kind",
         "SELECT ':Not', \"a:b\", [x:y] FROM t WHERE c = ?",
         {"Kind"}},
        {"SELECT :A, :A || 'x'", "SELECT ?, ? || 'x'", {"A", "A"}},
        {"SELECT time('10:30'), 1", "SELECT time('10:30'), 1", {}},
        {"SELECT * FROM t WHERE id = :@IDNUM AND k = :@PatientType AND e = ':@x' AND z = :@",
         "SELECT * FROM t WHERE id = ? AND k = ? AND e = ':@x' AND z = :@",
         {"@IDNUM", "@PatientType"}},
    };
    for (const Case &c : cases) {
        QStringList names;
        EXPECT_EQ(report::DatasetReader::positional(c.sql, &names), c.expected);
        EXPECT_EQ(names, c.names) << c.sql.toStdString();
    }
}

namespace {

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
<h1>{{hospitalName}}</h1><p>{{hospitalAddress}}</p><p>From {{param.StartDate}} to {{param.EndDate}}</p>
{{#lines.groups}}<h3><a name="{{anchor}}">Exam {{key}}</a></h3>
<table>{{#rows}}<tr><td>{{rowNo}}</td><td>{{TransDate}}</td><td>{{RefNum}}</td><td>{{Amount}}</td></tr>{{/rows}}</table>
<p>Exam total {{total.Amount}} in {{count}}</p>{{/lines.groups}}
{{^lines.groups}}<p>No requests.</p>{{/lines.groups}}
<p>Grand total {{lines.total.Amount}} in {{lines.count}}</p>)TPL");

void addRequest(TestDataFolder &data, int number, const QString &item, const QString &refNum, const QString &amount,
                const QString &when)
{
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

TEST(ReportRendering, RowsAreGroupedTotalledExactlyAndEscaped)
{
    TestDataFolder data;
    addRequest(data, 1, "101", "C1J", "0.10", "12/01/2026 09:00:00 AM");
    addRequest(data, 2, "101", "C2J", "0.20", "12/02/2026 10:00:00 AM");
    addRequest(data, 3, "<b>", "C3J & <i>", "1500.00", "12/31/2026 11:59:00 PM");
    addRequest(data, 4, "101", "C4J", "99.00", "01/01/2027 12:00:00 AM");

    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Requests.RPT"), Requests));
    report->setHospitalName(QStringLiteral("Mercy General"));
    report->setHospitalAddress(QStringLiteral("12 Rizal Ave."));
    report->setParameterValues({"12/1/2026", "2026/12/31"});
    report->tables().front().logOn(data.connection(), QStringLiteral("NUCLEAR"));

    const QString text = report->render().plainText();
    for (const char *expected : {"Mercy General", "12 Rizal Ave.", "From 12/01/2026 to 12/31/2026", "Exam 101",
                                 "1\n12/01/2026\nC1J\n.10\n", "2\n12/02/2026\nC2J\n.20\n", "Exam total .30 in 2",
                                 "Exam <b>", "C3J & <i>", "Exam total 1,500.00 in 1", "Grand total 1,500.30 in 3"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("C4J")));
    const auto &groups = report->render().groupTree();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].label, QStringLiteral("101"));
    EXPECT_EQ(groups[1].label, QStringLiteral("<b>"));
}

TEST(ReportRendering, AnEmptyPeriodRendersItsEmptyText)
{
    TestDataFolder data;
    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Requests.RPT"), Requests));
    report->setConnection(data.connection());
    const QString text = report->render().plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("No requests."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Grand total .00 in 0"))) << text.toStdString();
    EXPECT_EQ(report->render().pageCount(), 1);
}

TEST(ReportRendering, FailuresNameTheReport)
{
    TestDataFolder data;
    TemplateFolder folder;
    const auto notLoggedOn = Report::open(folder.write(QStringLiteral("Requests.RPT"), Requests));
    EXPECT_TRUE(errorOf([&] { notLoggedOn->render(); }).contains(QStringLiteral("its tables were not logged on")));

    const auto unknown = Report::open(
        folder.write(QStringLiteral("Unknown.RPT"),
                     QStringLiteral("{\"datasets\": [{\"name\": \"d\", \"sql\": \"SELECT :Nope\"}]}\n---\n<p/>")));
    unknown->setConnection(data.connection());
    EXPECT_TRUE(errorOf([&] {
                    unknown->render();
                }).contains(QStringLiteral("uses :Nope, which is not one of its parameter fields")));

    const auto badSql = Report::open(folder.write(
        QStringLiteral("BadSql.RPT"),
        QStringLiteral("{\"datasets\": [{\"name\": \"d\", \"sql\": \"SELECT * FROM main.tbNowhere\"}]}\n---\n<p/>")));
    badSql->setConnection(data.connection());
    const QString message = errorOf([&] { badSql->render(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("The report \"BadSql.RPT\" could not read its dataset \"d\": ")))
        << message.toStdString();
}

TEST(ReportRendering, SubreportsTakeTheirOwnValues)
{
    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Census.RPT"), QStringLiteral(R"TPL({
  "parameters": ["CensusDate"],
  "subreports": {"Summary": {"parameters": ["Database", {"name": "CensusDate", "type": "date"}], "tables": ["PATIENT_DATA.dbo.tbCensus"]}}
}
---
<p>Main {{param.CensusDate}}</p>{{{subreport.Summary}}}
--- subreport Summary
<p>Summary of {{param.Database}} on {{param.CensusDate}} for {{hospitalName}}</p>)TPL")));
    report->setHospitalName(QStringLiteral("Mercy General"));
    report->setParameterValues({"12/05/2026"});
    Report &summary = report->subreport(QStringLiteral("summary"));
    summary.setParameterValues({"PATIENT_DATA", "2026/12/05"});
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

TEST(ReportViewer, PagesZoomGroupTreeAndExport)
{
    TestDataFolder data;
    // 100 lines of exam 101, then 20 of exam 205, in one statement.
    data.connection().execute(QStringLiteral(
        "INSERT INTO tbNucMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, RefNum, TransDate) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
        "SELECT i, 'H1', '1001', CASE WHEN i <= 100 THEN '101' ELSE '205' END, 'NU', 10000000, 'C' || i || 'J', "
        "'2026-12-02 10:00:00' FROM n"));
    TemplateFolder folder;
    const auto report = Report::open(folder.write(QStringLiteral("Requests.RPT"), Requests));
    report->setParameterValues({"12/1/2026", "12/31/2026"});
    report->setConnection(data.connection());

    report::ReportView view;
    view.resize(900, 700);
    view.setReportSource(report);
    view.setZoom(report::ReportView::FitWidth);
    view.setDisplayGroupTree(true);
    view.setEnableGroupTree(false);
    view.show();
    view.viewReport();

    ASSERT_GT(view.pageCount(), 1);
    EXPECT_EQ(view.currentPage(), 1);
    auto *tree = view.findChild<QTreeWidget *>(QStringLiteral("grpTree"));
    auto *toggle = view.findChild<QToolButton *>(QStringLiteral("btnGroupTree"));
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_FALSE(toggle->isEnabled());
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("205"));

    // The second group starts on a later page; choosing it in the tree goes there.
    const int groupPage = report->render().groupTree()[1].page + 1;
    EXPECT_GT(groupPage, 1);
    emit tree->itemClicked(tree->topLevelItem(1), 0);
    EXPECT_EQ(view.currentPage(), groupPage);
    view.showPage(view.pageCount() + 5);
    EXPECT_EQ(view.currentPage(), view.pageCount());

    // Fit width: the page fills the viewport's width; 100 per cent: one layout unit per pixel.
    auto *area = view.findChild<QScrollArea *>(QStringLiteral("pageArea"));
    const double paperWidth = report->render().paperSize().width();
    EXPECT_NEAR(area->widget()->width(), area->viewport()->width(), 2.0);
    view.setZoom(100);
    EXPECT_NEAR(area->widget()->width(), paperWidth + 24, 2.0);

    // Print and export go through the dialogs; a cancelled one writes nothing.
    ScriptedFileDialogs dialogs;
    QTemporaryDir out;
    dialogs.expectPrinter(false);
    view.printReport();
    dialogs.expectPrinter(true, out.filePath(QStringLiteral("printed.pdf")));
    view.printReport();
    dialogs.expectFileName(QString());
    view.exportReport();
    dialogs.expectFileName(out.filePath(QStringLiteral("requests.pdf")));
    view.exportReport();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), (QStringList {"printed.pdf", "requests.pdf"}));
    const QString exported = pdfFileText(out.filePath(QStringLiteral("requests.pdf")));
    EXPECT_TRUE(exported.contains(QStringLiteral("Page 1 of %1").arg(view.pageCount()))) << exported.toStdString();
    EXPECT_TRUE(exported.contains(QStringLiteral("C120J"))) << exported.toStdString();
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
    const QList<Case> cases = {
        {"large work", true, report::RenderProgress::RowThreshold, false, true},
        {"small work", true, report::RenderProgress::RowThreshold - 1, false, false},
        {"the report asks for none", false, report::RenderProgress::RowThreshold, false, false},
        {"a transaction is open", true, report::RenderProgress::RowThreshold, true, false},
    };
    for (const Case &c : cases) {
        if (c.inTransaction) {
            data.connection().beginTrans();
        }
        report::RenderProgress progress(c.allowed, QStringLiteral("Transactions"));
        progress.start(c.size, report::RenderProgress::RowThreshold, QStringLiteral("Preparing..."), 2);
        EXPECT_EQ(progress.isShown(), c.shown) << c.name;
        EXPECT_TRUE(progress.step());
        if (c.inTransaction) {
            data.connection().rollbackTrans();
        }
    }
}

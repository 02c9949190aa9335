// The transaction report on a folder with about a million request rows, for a day, a week and a
// month, beside its floors measured in the same run:
// - the month's dataset query: bare SQLite, read through the connection's forward-only row stream
//   (what the report reads) and through its snapshot (the recordset windows edit);
// - the viewer: every row read and paged and page 1 painted (what the clerk waits for), and how long
//   any other page then takes to paint;
// - the PDF of every page, and its cost per page;
// - the row-painting floor: the same rows read through the connection and each row's cells drawn
//   straight into a PDF, forty to a page, with no layout at all;
// each with the benchmark's own peak memory.
//
// The folder is $VINTREL_BENCH_REPORT_DATA (generated there once when missing), otherwise a
// temporary folder generated once per run. BENCH_PATIENTS overrides 300000 patients, which give
// about a million request rows over three years.
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "bench/support/PeakMemory.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "platform/db/Connection.h"
#include "platform/report/DatasetReader.h"
#include "platform/report/PrintMemory.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/RowCursor.h"
#include "platform/report/ValueText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace hospitaldb;

namespace {

// Three years of history up to the end of June 2024; the report covers May 2024.
const QDate Until(2024, 6, 30);
const QDate MonthStart(2024, 5, 1);
const QString TemplatePath = QStringLiteral(VINTREL_REPORTS_DIR "/NuclearTrans.RPT");
// The width of the viewer's page on a common screen.
constexpr int ViewerPageWidth = 1000;

QString benchFolder()
{
    static bench::BenchData data("VINTREL_BENCH_REPORT_DATA",
                                 bench::generatedHospital(bench::patientCount(300000), Until));
    return data.folder();
}

db::Connection &connection()
{
    static db::Connection opened(benchFolder());
    return opened;
}

QString endOf(int days)
{
    return MonthStart.addDays(days - 1).toString(QStringLiteral("M/d/yyyy"));
}

// The report for May 2024 from its first day through `days` days.
std::shared_ptr<report::Report> openTransactionReport(int days)
{
    auto report = report::Report::open(TemplatePath);
    report->setHospitalName(QStringLiteral("MERCY GENERAL HOSPITAL"));
    report->setHospitalAddress(QStringLiteral("123 Rizal Avenue, San Fernando, Pampanga"));
    report->setConnection(connection());
    report->setShowProgress(false);
    report->setParameterValues({MonthStart.toString(QStringLiteral("M/d/yyyy")), endOf(days),
                                QStringLiteral("MERCY GENERAL HOSPITAL"),
                                QStringLiteral("123 Rizal Avenue, San Fernando, Pampanga")});
    return report;
}

const report::DatasetDefinition &linesDataset()
{
    static const report::ReportTemplate definition = report::ReportTemplate::load(TemplatePath);
    return definition.datasets.front();
}

// The month's lines dataset as bound SQL.
QString linesSql(QList<Value> *values, int days = 31)
{
    QStringList names;
    const QString sql = report::DatasetReader::positional(linesDataset().sql, &names);
    for (const QString &name : std::as_const(names)) {
        *values << (name == QLatin1String("StartDate") ? MonthStart.toString(QStringLiteral("M/d/yyyy")) : endOf(days));
    }
    return sql;
}

db::ColumnTypes moneyColumns()
{
    db::ColumnTypes types;
    types.insert(QStringLiteral("amount"), db::ColumnType::Money);
    return types;
}

void countRequests(benchmark::State &state)
{
    static const qint64 requests
        = connection().execute(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster")).field(0).toInteger();
    state.counters["request_rows"] = double(requests);
}

// Paints one page of a report as the viewer does, at the width of a screen's page.
void paintViewerPage(const report::RenderedReport &rendered, int page)
{
    const double scale = ViewerPageWidth / rendered.paperSize().width();
    QImage image((rendered.paperSize() * scale).toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    rendered.paintPage(painter, page);
}

// The month's data query on the engine's own handle (its registered functions, no connection).
void BM_TransactionDataset_BareSqlite(benchmark::State &state)
{
    bench::resetPeakMemory();
    SqliteSession session(benchFolder());
    QList<Value> values;
    const QByteArray sql = linesSql(&values).toUtf8();
    SqliteStatement statement(session.handle(), sql.constData());
    qint64 rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < values.size(); ++i) {
            statement.bind(i + 1, values[i].toString());
        }
        rows = bench::readAll(statement);
        statement.reset();
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_MB"] = bench::peakMegabytes();
}

// The month's data query through the connection's snapshot: every field of every row read once.
void BM_TransactionDataset_Snapshot(benchmark::State &state)
{
    bench::resetPeakMemory();
    QList<Value> values;
    const QString sql = linesSql(&values);
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset snapshot = connection().open(sql, values, moneyColumns());
        const int columns = snapshot.fieldCount();
        rows = 0;
        for (; !snapshot.Eof(); snapshot.MoveNext()) {
            for (int c = 0; c < columns; ++c) {
                benchmark::DoNotOptimize(snapshot.field(c));
            }
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_MB"] = bench::peakMegabytes();
}

// The month's data query as the report reads it, through the connection's row stream: every field of
// every row read once.
void BM_TransactionDataset_Stream(benchmark::State &state)
{
    bench::resetPeakMemory();
    QList<Value> values;
    const QString sql = linesSql(&values);
    qint64 rows = 0;
    for (auto _ : state) {
        const auto cursor = report::openRowCursor(connection(), sql, values, moneyColumns());
        const int columns = int(cursor->columns().size());
        rows = 0;
        while (cursor->next()) {
            for (int c = 0; c < columns; ++c) {
                benchmark::DoNotOptimize(cursor->value(c));
            }
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_MB"] = bench::peakMegabytes();
}

// What the clerk waits for: every row read and paged, and page 1 painted. Then any other page.
void BM_TransactionReport_ViewerFirstPage(benchmark::State &state)
{
    bench::resetPeakMemory();
    int pages = 0;
    double otherPageMs = 0;
    for (auto _ : state) {
        const auto report = openTransactionReport(int(state.range(0)));
        const report::RenderedReport &rendered = report->render();
        paintViewerPage(rendered, 0);
        pages = rendered.pageCount();

        state.PauseTiming();
        QElapsedTimer timer;
        timer.start();
        paintViewerPage(rendered, pages - 1);
        paintViewerPage(rendered, pages / 2);
        otherPageMs = double(timer.nsecsElapsed()) / 2e6;
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["any_page_ms"] = otherPageMs;
    state.counters["peak_rss_MB"] = bench::peakMegabytes();
    countRequests(state);
}

// Every page printed to a PDF file, and the cost of one page.
void BM_TransactionReport_Pdf(benchmark::State &state)
{
    bench::resetPeakMemory();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("transactions.pdf"));
    int pages = 0;
    double totalMs = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto report = openTransactionReport(int(state.range(0)));
        report->render().exportPdf(path);
        pages = report->render().pageCount();
        totalMs += double(timer.nsecsElapsed()) / 1e6;
        ++runs;
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = totalMs / double(std::max<qint64>(runs, 1)) / std::max(pages, 1);
    state.counters["pdf_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak_rss_MB"] = bench::peakMegabytes();
}

// The floor of printing the month: its rows read through the connection and each row's cells drawn
// straight into a PDF at fixed places, forty rows to a landscape Letter page, no bands, no paging.
void BM_RowPaintingFloor(benchmark::State &state)
{
    bench::resetPeakMemory();
    QTemporaryDir out;
    QList<Value> values;
    const QString sql = linesSql(&values);
    const report::DatasetDefinition &dataset = linesDataset();
    const QStringList shown = {"TransDate",   "RefNum",      "RequestNum", "HospNum",  "IdNum",  "PatientName",
                               "PatientType", "Description", "Doctor",     "Quantity", "Amount", "UserID"};
    const double widths[] = {5.5, 7, 4.5, 6, 6, 16, 4, 25, 12, 3.5, 7.5, 3};
    qint64 rows = 0;
    for (auto _ : state) {
        QPdfWriter writer(out.filePath(QStringLiteral("floor.pdf")));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        painter.scale(300.0 / 96, 300.0 / 96);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(8 * 96.0 / 300);
        painter.setFont(font);

        const auto cursor = report::openRowCursor(connection(), sql, values, moneyColumns());
        std::vector<int> columns;
        std::vector<report::ColumnFormat> formats;
        for (const QString &name : shown) {
            columns.push_back(int(cursor->columns().indexOf(name)));
            formats.push_back(dataset.format(name));
        }
        rows = 0;
        while (cursor->next()) {
            const int line = int(rows % 40);
            if (line == 0 && rows > 0) {
                writer.newPage();
            }
            double x = 48;
            const double y = 100 + line * 16.4;
            for (size_t c = 0; c < columns.size(); ++c) {
                painter.drawText(QPointF(x + 3, y), report::columnText(cursor->value(columns[c]), formats[c]));
                x += widths[c] * 9.6;
            }
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["pages"] = double((rows + 39) / 40);
    state.counters["peak_rss_MB"] = bench::peakMegabytes();
}

} // namespace

BENCHMARK(BM_TransactionDataset_BareSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TransactionDataset_Stream)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TransactionDataset_Snapshot)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TransactionReport_ViewerFirstPage)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(7)->Iterations(5);
BENCHMARK(BM_TransactionReport_ViewerFirstPage)->Unit(benchmark::kMillisecond)->Arg(31)->Iterations(3);
BENCHMARK(BM_TransactionReport_Pdf)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(7)->Iterations(2);
BENCHMARK(BM_TransactionReport_Pdf)->Unit(benchmark::kMillisecond)->Arg(31)->Iterations(1);
BENCHMARK(BM_RowPaintingFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As the program does.
    report::keepPageBuffersInHeap();
    QApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_TransactionDataset_Stream/iterations:3", "BM_TransactionDataset_BareSqlite/iterations:3"},
        {"BM_TransactionDataset_Snapshot/iterations:3", "BM_TransactionDataset_BareSqlite/iterations:3"},
        {"BM_TransactionReport_ViewerFirstPage/31/iterations:3", "BM_TransactionDataset_Stream/iterations:3"},
        {"BM_TransactionReport_Pdf/31/iterations:1", "BM_RowPaintingFloor/iterations:1"},
    };
    return bench::runBenchmarks(
        argc, argv, [] { connection(); }, pairs);
}

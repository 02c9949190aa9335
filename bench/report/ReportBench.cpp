// Rendering the transaction report for one month on a folder with about a million request rows:
// the whole render (every dataset read, the body filled, the pages laid out), the render with every
// page printed to PDF, and the bare cost of its main dataset query through the program's
// connection and as plain SQLite.
//
// The folder is $VINTREL_BENCH_REPORT_DATA (generated there once when missing), otherwise a
// temporary folder generated once per run. BENCH_PATIENTS overrides 300000 patients, which give
// about a million request rows over three years.
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "hospitaldb/DataFolder.h"
#include "platform/db/Connection.h"
#include "platform/report/DatasetReader.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

using namespace hospitaldb;

namespace {

// Three years of history up to the end of June 2024; the report covers May 2024.
const QDate Until(2024, 6, 30);
const QString MonthStart = QStringLiteral("5/1/2024");
const QString MonthEnd = QStringLiteral("5/31/2024");
const QString TemplatePath = QStringLiteral(VINTREL_REPORTS_DIR "/NuclearTrans.RPT");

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

// The report for May 2024 from its first day through `days` days.
std::shared_ptr<report::Report> openTransactionReport(int days = 31)
{
    const QString end = QDate(2024, 5, 1).addDays(days - 1).toString(QStringLiteral("M/d/yyyy"));
    auto report = report::Report::open(TemplatePath);
    report->setHospitalName(QStringLiteral("MERCY GENERAL HOSPITAL"));
    report->setHospitalAddress(QStringLiteral("123 Rizal Avenue, San Fernando, Pampanga"));
    report->setConnection(connection());
    report->setShowProgress(false);
    report->setParameterValues({MonthStart, end, QStringLiteral("MERCY GENERAL HOSPITAL"),
                                QStringLiteral("123 Rizal Avenue, San Fernando, Pampanga")});
    return report;
}

const report::DatasetDefinition &linesDataset()
{
    static const report::ReportTemplate definition = report::ReportTemplate::load(TemplatePath);
    return definition.datasets.front();
}

void countRequests(benchmark::State &state)
{
    static const qint64 requests
        = connection().execute(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster")).field(0).toInteger();
    state.counters["request_rows"] = double(requests);
}

// The viewer's cost: every dataset read, the body filled and every page laid out (pages are painted
// only when they come into view). The argument is the number of days from May 1.
void BM_TransactionReport_Render(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state) {
        const auto report = openTransactionReport(int(state.range(0)));
        pages = report->render().pageCount();
    }
    state.counters["pages"] = pages;
    countRequests(state);
}

void BM_TransactionReport_RenderAndPrintPdf(benchmark::State &state)
{
    QTemporaryDir out;
    for (auto _ : state) {
        const auto report = openTransactionReport();
        report->render().exportPdf(out.filePath(QStringLiteral("transactions.pdf")));
    }
    state.counters["pdf_bytes"] = double(QFileInfo(out.filePath(QStringLiteral("transactions.pdf"))).size());
}

void BM_TransactionDataset_ThroughConnection(benchmark::State &state)
{
    const auto parameter = [](const QString &name) -> std::optional<Value> {
        if (name == QLatin1String("StartDate")) {
            return Value(MonthStart);
        }
        if (name == QLatin1String("EndDate")) {
            return Value(MonthEnd);
        }
        return std::nullopt;
    };
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = report::DatasetReader::read(connection(), QStringLiteral("NuclearTrans.RPT"), linesDataset(), {},
                                           parameter)
                   .count;
    }
    state.counters["rows"] = double(rows);
}

// The same statement on a plain SQLite connection with the databases attached; to_date is given the
// ISO text it would produce, through a function that only passes it on.
void BM_TransactionDataset_BareSqlite(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    const QString folder = benchFolder();
    if (sqlite3_open_v2(databaseFile(folder, QStringLiteral("NUCLEAR")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr)
        != SQLITE_OK) {
        state.SkipWithError("cannot open the folder");
        return;
    }
    for (const QString &name : databaseNames()) {
        if (name != QLatin1String("NUCLEAR")) {
            const QByteArray attach
                = QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(databaseFile(folder, name), name).toUtf8();
            sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
        }
    }
    sqlite3_create_function(
        db, "to_date", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context *context, int, sqlite3_value **values) { sqlite3_result_value(context, values[0]); },
        nullptr, nullptr);
    QStringList names;
    const QByteArray sql = report::DatasetReader::positional(linesDataset().sql, &names).toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < names.size(); ++i) {
            const char *iso = names[i] == QLatin1String("StartDate") ? "2024-05-01 00:00:00" : "2024-05-31 00:00:00";
            sqlite3_bind_text(statement, i + 1, iso, -1, SQLITE_STATIC);
        }
        rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            }
            ++rows;
        }
        sqlite3_reset(statement);
    }
    state.counters["rows"] = rows;
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_TransactionDataset_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionDataset_ThroughConnection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionReport_Render)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(7);
BENCHMARK(BM_TransactionReport_Render)->Unit(benchmark::kMillisecond)->Arg(31)->Iterations(1);
BENCHMARK(BM_TransactionReport_RenderAndPrintPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}

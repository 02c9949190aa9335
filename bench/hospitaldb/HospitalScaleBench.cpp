// The scale generator's run time and a patient look-up by last-name prefix on a generated folder,
// through the program's connection and as bare SQLite.
//
// The look-ups use the folder in $VINTREL_BENCH_DATA (generated there once when it is missing or
// empty), otherwise a temporary folder generated once per run. BENCH_PATIENTS overrides 200000.
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "hospitaldb/DataFolder.h"
#include "hospitaldb/demo/HospitalGenerator.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

using namespace hospitaldb;

namespace {

const QDate until(2024, 6, 30);

qint64 patientCount()
{
    return bench::patientCount(200000);
}

bench::BenchData &lookupData()
{
    static bench::BenchData data("VINTREL_BENCH_DATA", bench::generatedHospital(patientCount(), until));
    return data;
}

// The generated folder the look-ups read, made at most once per run.
QString lookupFolder()
{
    return lookupData().folder();
}

// Last-name prefixes a clerk types: common, rare, with a blank, with an apostrophe.
const char *const prefixes[] = {"SANTOS", "DELA C", "REY", "O'C", "TOLENTINO", "ZAB", "GARCIA", "MA"};

// The search as the program writes it (T-SQL, one bound value) and as SQLite runs it.
const QString programStatement = QStringLiteral(
    "SELECT TOP 100 HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA..tbMaster "
    "WHERE LastName LIKE ? ORDER BY LastName, FirstName, MiddleName");
const char *const sqliteStatement
    = "SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA.tbMaster "
      "WHERE LastName LIKE ? ORDER BY LastName, FirstName, MiddleName LIMIT 100";

void BM_GenerateHospital(benchmark::State &state)
{
    qint64 requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        createDataFolder(dir->path());
        SqliteFolder data(dir->path());
        state.ResumeTiming();
        const GenerateCounts counts = generateHospitalData(data, GenerateOptions {state.range(0), 1, until});
        state.PauseTiming();
        for (const auto &[table, rows] : counts) {
            if (table == QLatin1String("tbNucMaster")) {
                requests = rows;
            }
        }
        // The last folder generated serves the look-ups, so it is not made twice.
        if (state.range(0) == patientCount()) {
            lookupData().adopt(dir);
        }
        state.ResumeTiming();
    }
    state.counters["patients"] = double(state.range(0));
    state.counters["request_rows"] = double(requests);
}
BENCHMARK(BM_GenerateHospital)->Arg(patientCount())->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_NamePrefix_BareSqlite(benchmark::State &state)
{
    SqliteFolder data(lookupFolder());
    size_t next = 0;
    qint64 rows = 0;
    // Prepared once, as the program keeps its statements.
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(data.handle(), sqliteStatement, -1, &statement, nullptr);
    for (auto _ : state) {
        const QByteArray pattern = QByteArray(prefixes[next++ % std::size(prefixes)]) + '%';
        sqlite3_bind_text(statement, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < 6; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            }
            ++rows;
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    state.counters["rows_per_search"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_NamePrefix_BareSqlite)->Unit(benchmark::kMicrosecond);

void BM_NamePrefix_Connection(benchmark::State &state)
{
    db::Connection connection(lookupFolder());
    size_t next = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QString pattern = QString::fromLatin1(prefixes[next++ % std::size(prefixes)]) + QLatin1Char('%');
        db::Recordset found = connection.execute(programStatement, {Value(pattern)});
        for (; !found.Eof(); found.MoveNext()) {
            for (int c = 0; c < 6; ++c) {
                benchmark::DoNotOptimize(found.field(c));
            }
            ++rows;
        }
    }
    state.counters["rows_per_search"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_NamePrefix_Connection)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv, {}, {{"BM_NamePrefix_Connection", "BM_NamePrefix_BareSqlite"}});
}

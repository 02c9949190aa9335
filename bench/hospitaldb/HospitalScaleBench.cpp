// The scale generator's run time and a patient look-up by last-name prefix on a generated folder,
// through the program's connection and as bare SQLite.
//
// The look-ups use the folder in $VINTREL_BENCH_DATA (generated there once when it is missing or
// empty), otherwise a temporary folder generated once per run. BENCH_PATIENTS overrides 200000.
#include "hospitaldb/DataFolder.h"
#include "hospitaldb/demo/HospitalGenerator.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace hospitaldb;

namespace
{

const QDate until(2024, 6, 30);

qint64 patientCount()
{
    const qint64 fromEnvironment = qEnvironmentVariableIntValue("BENCH_PATIENTS");
    return fromEnvironment > 0 ? fromEnvironment : 200000;
}

void generateInto(const QString &folder)
{
    createDataFolder(folder);
    SqliteFolder data(folder);
    generateHospitalData(data, GenerateOptions{patientCount(), 1, until});
}

std::unique_ptr<QTemporaryDir> &temporaryFolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// The generated folder the look-ups read, made at most once per run.
QString lookupFolder()
{
    static QString folder;
    if (!folder.isEmpty()) {
        return folder;
    }
    const QString fromEnvironment = qEnvironmentVariable("VINTREL_BENCH_DATA");
    if (!fromEnvironment.isEmpty()) {
        folder = fromEnvironment;
        if (!QFileInfo::exists(databaseFile(folder, QStringLiteral("NUCLEAR")))) {
            std::fprintf(stderr, "generating %lld patients into %s\n", patientCount(), qPrintable(folder));
            generateInto(folder);
        }
        return folder;
    }
    if (!temporaryFolder()) {
        temporaryFolder() = std::make_unique<QTemporaryDir>();
        std::fprintf(stderr, "generating %lld patients into a temporary folder\n", patientCount());
        generateInto(temporaryFolder()->path());
    }
    folder = temporaryFolder()->path();
    return folder;
}

// Last-name prefixes a clerk types: common, rare, with a blank, with an apostrophe.
const char *const prefixes[] = {"SANTOS", "DELA C", "REY", "O'C", "TOLENTINO", "ZAB", "GARCIA", "MA"};

// The search as the program writes it (T-SQL, one bound value) and as SQLite runs it.
const QString programStatement = QStringLiteral(
    "SELECT TOP 100 HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA..tbMaster "
    "WHERE LastName LIKE ? ORDER BY LastName, FirstName, MiddleName");
const char *const sqliteStatement =
    "SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA.tbMaster "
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
        const GenerateCounts counts = generateHospitalData(data, GenerateOptions{state.range(0), 1, until});
        state.PauseTiming();
        for (const auto &[table, rows] : counts) {
            if (table == QLatin1String("tbNucMaster")) {
                requests = rows;
            }
        }
        // The last folder generated serves the look-ups, so it is not made twice.
        if (!temporaryFolder() && qEnvironmentVariable("VINTREL_BENCH_DATA").isEmpty() && state.range(0) == patientCount()) {
            temporaryFolder() = std::move(dir);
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
    for (auto _ : state) {
        const QByteArray pattern = QByteArray(prefixes[next++ % std::size(prefixes)]) + '%';
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(data.handle(), sqliteStatement, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < 6; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            }
            ++rows;
        }
        sqlite3_finalize(statement);
    }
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

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

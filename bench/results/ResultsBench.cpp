// Result entry at hospital scale: the two patient lists' searches by name and by number, a patient's
// exam list, the request a result form opens with, each through the program's connection beside the
// bare SQLite cost of the procedure's statement; and a result of each form saved and revoked through
// the program.
//
// The folder in $VINTREL_BENCH_DATA is used (generated there once when it is missing), otherwise a
// temporary folder generated once per run. BENCH_PATIENTS overrides 500000.
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "results/ResultStore.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_DATA",
                                 bench::generatedHospital(bench::patientCount(500000), QDate(2026, 12, 5)));
    return data.folder();
}

// What a technologist types: common and rare last names, "LAST, FIRST", one letter, nothing.
const QStringList namePrefixes {"SANTOS", "DEL", "REY", "GARCIA, MA", "ZAB", "M", ""};

QStringList sample(const QString &select)
{
    return bench::sample(dataFolder(), select);
}

// Hospital numbers of patients with exams waiting and with results; request numbers of exams.
const QStringList &waitingPatients()
{
    static const QStringList numbers = sample(QStringLiteral(
        "SELECT DISTINCT HospNum FROM tbNucMaster WHERE RevenueID = 'NU' AND RequestStatus = '' ORDER BY HospNum"));
    return numbers;
}
const QStringList &resultPatients()
{
    static const QStringList numbers = sample(QStringLiteral(
        "SELECT DISTINCT HospNum FROM tbNucMaster WHERE RevenueID = 'NU' AND RequestStatus = 'W' ORDER BY HospNum"));
    return numbers;
}
const QStringList &examRequests()
{
    static const QStringList numbers
        = sample(QStringLiteral("SELECT RequestNum FROM tbNucMaster WHERE RevenueID = 'NU' ORDER BY RequestNum"));
    return numbers;
}

void runThroughConnection(benchmark::State &state, const QString &procedure, const QStringList &texts)
{
    db::Connection connection(dataFolder());
    qsizetype next = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset found = connection.call(procedure, {texts[next++ % texts.size()]});
        for (; !found.Eof(); found.MoveNext()) {
            for (int c = 0; c < found.fieldCount(); ++c) {
                benchmark::DoNotOptimize(found.field(c));
            }
            ++rows;
        }
    }
    state.counters["rows_per_call"] = double(rows) / double(state.iterations());
}

void runBare(benchmark::State &state, const QString &procedure, const QStringList &texts)
{
    bench::BareProcedure bare(dataFolder(), procedure);
    qsizetype next = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        rows += bare.run({texts[next++ % texts.size()]});
    }
    state.counters["rows_per_call"] = double(rows) / double(state.iterations());
}

void BM_EntryPatients_Connection(benchmark::State &state)
{
    runThroughConnection(state, QStringLiteral("sp_Nuclear_RequestMaster"), namePrefixes);
}
void BM_EntryPatients_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("sp_Nuclear_RequestMaster"), namePrefixes);
}
void BM_EntryPatientsByNumber_Connection(benchmark::State &state)
{
    runThroughConnection(state, QStringLiteral("sp_Nuclear_RequestMaster"), waitingPatients());
}
void BM_ResultPatients_Connection(benchmark::State &state)
{
    runThroughConnection(state, QStringLiteral("sp_Nuclear_ResultMaster"), namePrefixes);
}
void BM_ResultPatients_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("sp_Nuclear_ResultMaster"), namePrefixes);
}
void BM_WaitingExams_Connection(benchmark::State &state)
{
    runThroughConnection(state, QStringLiteral("sp_Nuclear_getRequest"), waitingPatients());
}
void BM_ResultExams_Connection(benchmark::State &state)
{
    runThroughConnection(state, QStringLiteral("sp_Nuclear_GetResult"), resultPatients());
}
void BM_ResultExams_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("sp_Nuclear_GetResult"), resultPatients());
}
void BM_RequestOfAForm_Connection(benchmark::State &state)
{
    runThroughConnection(state, QStringLiteral("sp_Nuclear_ResultEntry"), examRequests());
}
void BM_RequestOfAForm_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("sp_Nuclear_ResultEntry"), examRequests());
}

// The save call of each result form: its procedure, its number of values, where its result date
// stands and the log books its case number is checked in.
struct SaveKind
{
    const char *procedure;
    int valueCount;
    int datePosition; // 1-based
    ResultStore::CaseLogBook book;
};
const SaveKind saveKinds[] = {
    {"sp_Nuclear_SaveResult", 20, 19, ResultStore::CaseLogBook::Department},
    {"sp_Nuclear_SaveResultGFR", 32, 16, ResultStore::CaseLogBook::Department},
    {"sp_Nuclear_SaveResultRadio", 61, 16, ResultStore::CaseLogBook::Department},
    {"sp_Nuclear_SaveResultMPI", 27, 26, ResultStore::CaseLogBook::DepartmentAndStation},
};

// A result of one form (argument: general, renal, radio-immunoassay, perfusion) saved (case-number
// check, save call, ward rows) and revoked again, each one transaction on the program's connection;
// every iteration under a case number of its own.
void BM_SaveAndRevoke_Connection(benchmark::State &state)
{
    const SaveKind &kind = saveKinds[state.range(0)];
    state.SetLabel(kind.procedure);
    db::Connection connection(dataFolder());
    const QStringList requests = sample(QStringLiteral(
        "SELECT RequestNum FROM tbNucMaster WHERE RevenueID = 'NU' AND RequestStatus = '' ORDER BY RequestNum"));
    if (requests.isEmpty()) {
        state.SkipWithError("no exam waits for its result");
        return;
    }
    ResultStore store(connection);
    qint64 iteration = 0;
    for (auto _ : state) {
        const QString requestNum = requests[iteration % requests.size()];
        const QString caseNumber
            = QStringLiteral("BENCH-%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(iteration++);
        const ResultStore::Request request {requestNum, QString(), requestNum, QString(), QString()};
        QList<Value> values;
        for (int position = 1; position <= kind.valueCount; ++position) {
            values << (position == 3                       ? requestNum
                           : position == 4                 ? caseNumber
                           : position == 5                 ? QStringLiteral("I")
                           : position == kind.datePosition ? QStringLiteral("12/05/2026 02:07:09 PM")
                                                           : QStringLiteral("12.5 ng/mL"));
        }
        store.save(kind.book, caseNumber, QString::fromLatin1(kind.procedure), values, request,
                   QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)), QStringLiteral("1202"));
        store.revoke(request);
    }
}

BENCHMARK(BM_EntryPatients_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryPatients_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryPatientsByNumber_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultPatients_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultPatients_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaitingExams_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultExams_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultExams_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestOfAForm_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestOfAForm_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndRevoke_Connection)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_EntryPatients_Connection", "BM_EntryPatients_BareSqlite"},
        {"BM_ResultPatients_Connection", "BM_ResultPatients_BareSqlite"},
        {"BM_ResultExams_Connection", "BM_ResultExams_BareSqlite"},
        {"BM_RequestOfAForm_Connection", "BM_RequestOfAForm_BareSqlite"},
    };
    return bench::runBenchmarks(
        argc, argv, [] { dataFolder(); }, pairs);
}

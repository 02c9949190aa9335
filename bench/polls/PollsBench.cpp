// The main window's polls and start-up reads on a generated hospital ($BENCH_PATIENTS patients, 50,000 by
// default; run it at 50k, 200k and 500k to see growth): each through the program's connection (the code the
// window runs) and as the bare SQLite cost of its procedure, kept prepared and read as far as the window reads
// it (the row polls up to their first row); for the discharge notices also the former
// statements, which read every notice ever, in the same run. The ratios of each pair are printed at the end.
//
// The folder is $VINTREL_BENCH_POLLS_DATA (generated there once when it is missing), otherwise a
// temporary folder generated once per run.
#include "app/AlertPolls.h"
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>

namespace {

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_POLLS_DATA",
                                 bench::generatedHospital(bench::patientCount(50000), QDate(2026, 12, 5)));
    return data.folder();
}

// A poll as the window runs it, on one open connection.
template<class Poll> void runThroughConnection(benchmark::State &state, Poll poll)
{
    db::Connection connection(dataFolder());
    qint64 found = 0;
    for (auto _ : state) {
        found = poll(connection);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

// The procedure's statement kept prepared, bound and stepped to its end on the engine's own handle.
void runBare(benchmark::State &state, const QString &procedure, const QList<Value> &arguments = {})
{
    bench::BareProcedure bare(dataFolder(), procedure);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = bare.run(arguments);
    }
    state.counters["rows"] = double(rows);
}

// What the program reads of a poll: up to the first row.
void firstRowBare(benchmark::State &state, const QString &procedure, const QList<Value> &arguments = {})
{
    bench::runFirstRow(state, dataFolder(), procedure, arguments);
}

// Statements run bare on a session of their own, every row read.
void runBareText(benchmark::State &state, const char *sql)
{
    hospitaldb::SqliteSession session(dataFolder());
    qint64 rows = 0;
    for (auto _ : state) {
        hospitaldb::SqliteStatement statement(session.handle(), sql);
        rows = bench::readAll(statement);
        statement.reset();
    }
    state.counters["rows"] = double(rows);
}

// The former statements: the waiting notices and the notice list looked for among every notice ever.
const char *const FormerNoticeCount
    = "SELECT COUNT(*) AS recCount FROM STATION.tbDischargeNotice AS n "
      "WHERE NOT EXISTS (SELECT 1 FROM tbNucDischargeClearance AS c WHERE c.IdNum = n.IdNum)";
const char *const FormerNoticeList
    = "SELECT trim(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) "
      "AS PatientName, COALESCE(p.RoomID, '') AS RoomID, n.IdNum AS IdNum, COALESCE(n.DischargeNurse, '') AS "
      "DischargeNurse, n.NoticeDate AS NoticeDate, c.ClearDate AS ClearDate "
      "FROM STATION.tbDischargeNotice AS n LEFT JOIN PATIENT_DATA.tbPatient AS p ON p.IdNum = n.IdNum "
      "LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum "
      "LEFT JOIN tbNucDischargeClearance AS c ON c.IdNum = n.IdNum "
      "WHERE c.IdNum IS NULL OR (p.IdNum IS NOT NULL AND p.DcrDate IS NULL) ORDER BY n.NoticeDate, n.IdNum";

void BM_PendingWardRequests_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) { return AlertPolls::pendingWardRequests(c); });
}
void BM_PendingWardRequests_BareSqlite(benchmark::State &state)
{
    firstRowBare(state, QStringLiteral("sp_Nuclear_NurseCommunication"));
}
void BM_DischargeNotices_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) { return qint64(AlertPolls::dischargeNoticesWaiting(c)); });
}
void BM_DischargeNotices_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"));
}
void BM_DischargeNotices_Former(benchmark::State &state)
{
    runBareText(state, FormerNoticeCount);
}
// The notice list the character's click opens.
void BM_DischargeNoticeList_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) {
        db::Recordset rows = c.call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNotice "));
        return qint64(rows.RecordCount());
    });
}
void BM_DischargeNoticeList_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("Nuclear..spNuclear_LoadDischargeNotice"));
}
void BM_DischargeNoticeList_Former(benchmark::State &state)
{
    runBareText(state, FormerNoticeList);
}
void BM_PrepaidRequests_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) { return AlertPolls::prepaidRequests(c, QStringLiteral("NU")); });
}
void BM_PrepaidRequests_BareSqlite(benchmark::State &state)
{
    firstRowBare(state, QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidCheckRequest"), {QStringLiteral("NU")});
}
void BM_PatientDeposits_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) { return AlertPolls::patientDeposits(c); });
}
void BM_PatientDeposits_BareSqlite(benchmark::State &state)
{
    firstRowBare(state, QStringLiteral("spNuclear_GetPatientDeposit"));
}
// The window's housekeeping at load; after the first run there is nothing left to delete, which is
// the state every later opening of the window meets.
void BM_DeleteRevokedData_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) {
        c.call(QStringLiteral("sp_Nuclear_DeleteRevokedData"));
        return qint64(0);
    });
}
void BM_DeleteRevokedData_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("sp_Nuclear_DeleteRevokedData"));
}

BENCHMARK(BM_PendingWardRequests_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PendingWardRequests_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNotices_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNotices_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNotices_Former)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNoticeList_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNoticeList_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNoticeList_Former)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepaidRequests_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepaidRequests_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatientDeposits_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatientDeposits_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteRevokedData_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteRevokedData_BareSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_PendingWardRequests_Connection", "BM_PendingWardRequests_BareSqlite"},
        {"BM_DischargeNotices_Connection", "BM_DischargeNotices_BareSqlite"},
        {"BM_DischargeNotices_Former", "BM_DischargeNotices_BareSqlite"},
        {"BM_DischargeNoticeList_Connection", "BM_DischargeNoticeList_BareSqlite"},
        {"BM_DischargeNoticeList_Former", "BM_DischargeNoticeList_BareSqlite"},
        {"BM_PrepaidRequests_Connection", "BM_PrepaidRequests_BareSqlite"},
        {"BM_PatientDeposits_Connection", "BM_PatientDeposits_BareSqlite"},
        {"BM_DeleteRevokedData_Connection", "BM_DeleteRevokedData_BareSqlite"},
    };
    return bench::runBenchmarks(
        argc, argv, [] { dataFolder(); }, pairs);
}

// The main window's polls at hospital scale. The folder holds 1,000,000 request lines, 200,000 patients,
// 5,000 ward requests (50 of them pending), 400 discharge notices (10 not cleared), 3,000 prepaid
// requests (5 not printed) and 200,000 cash assessment lines (2,000 revoked). Each poll runs through
// the program's connection (the code the window runs) and as the bare SQLite cost of its procedure.
//
// The folder is $VINTREL_BENCH_POLLS_DATA (filled there once when it is missing), otherwise a
// temporary folder filled once per run.
#include "app/AlertPolls.h"
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Rows made by counting; every value derived from the row number, so each run fills the same.
void fill(hospitaldb::SqliteFolder &data)
{
    data.transaction([&] {
        bench::addNumberedPatients(data, 200000);
        data.exec(bench::countedRows(1000000)
                  + "INSERT INTO tbNucMaster (RequestNum, HospNum, IdNum, PatientType, ItemID, RevenueID, Quantity, "
                    "Amount, RefNum, UserID, TransDate, RequestStatus) "
                    "SELECT i, printf('%07d', 1 + i % 200000), printf('%06d', 100000 + i / 3), "
                    "CASE i % 3 WHEN 0 THEN 'O' ELSE 'I' END, printf('%03d', 101 + i % 40), 'NU', 1, "
                    "(1500 + i % 9000) * 1000000, 'C' || (i / 2) || 'J', '1201', "
                    "datetime('2023-12-05', '+' || (i % 1096) || ' days', '+' || (i % 36000) || ' seconds'), "
                    "CASE WHEN i % 50 = 0 THEN 'R' ELSE 'W' END FROM n");
        data.exec(bench::countedRows(5000)
                  + "INSERT INTO STATION.tbNurseCommunicationFile (RequestNum, IdNum, HospNum, PatientType, RoomID, "
                    "RevenueID, ItemID, Description, Quantity, Amount, Classification, Remarks, UserID, RequestDate, "
                    "ReferenceNum, RecordStatus) "
                    "SELECT printf('WR-%06d', i), printf('%06d', 100000 + i), printf('%07d', 1 + i * 37 % 200000), "
                    "'I', 'P' || (300 + i % 60), CASE WHEN i % 5 = 0 THEN 'RA' ELSE 'NU' END, "
                    "printf('%03d', 101 + i % 40), 'EXAM ' || (i % 40), 1, 2500000000, 'ROUTINE', '', '3101', "
                    "datetime('2026-12-05', '-' || (5000 - i) || ' hours'), "
                    "CASE WHEN i > 4950 AND i % 5 <> 0 THEN '' ELSE 'C' || i || 'J' END, "
                    "CASE WHEN i > 4950 AND i % 5 <> 0 THEN '' WHEN i % 7 = 0 THEN 'R' ELSE 'X' END FROM n");
        // Ten more pending requests of the department, so 50 wait in all.
        data.exec(bench::countedRows(10)
                  + "INSERT INTO STATION.tbNurseCommunicationFile (RequestNum, IdNum, HospNum, RevenueID, ItemID, "
                    "RequestDate) SELECT printf('WR-9%05d', i), printf('%06d', 900000 + i), printf('%07d', i), "
                    "'NU', '105', datetime('2026-12-05 10:00:00', '+' || i || ' minutes') FROM n");
        data.exec(bench::countedRows(400)
                  + "INSERT INTO STATION.tbDischargeNotice (IdNum, NoticeDate, DischargeNurse, UserID) "
                    "SELECT printf('%06d', 200000 + i), datetime('2026-11-01', '+' || (i % 35) || ' days'), "
                    "'REYES, CARMEN D.', '3101' FROM n");
        data.exec(bench::countedRows(390)
                  + "INSERT INTO tbNucDischargeClearance (IdNum, ClearDate, UserID, ClearRemarks) "
                    "SELECT printf('%06d', 200000 + i), datetime('2026-11-02', '+' || (i % 35) || ' days'), '1203', "
                    "'NO PENDING PROCEDURES' FROM n");
        data.exec(
            bench::countedRows(3000)
            + "INSERT INTO tbNucPrepaidRequest (RevenueID, RefNum, IdNum, HospNum, ItemID, Quantity, Amount, "
              "RequestDate, UserID, PrintStatus) "
              "SELECT CASE WHEN i % 4 = 0 THEN 'RA' ELSE 'NU' END, printf('CS-%07d', i), printf('%06dB', 500000 + i), "
              "printf('%07d', i), '101', 1, 1800000000, datetime('2026-12-05', '-' || (3000 - i) || ' hours'), "
              "'OPD01', CASE WHEN i > 2990 AND i % 2 = 1 THEN 0 ELSE 1 END FROM n");
        data.exec(
            bench::countedRows(200000)
            + "INSERT INTO tbNucCashAssessment (AssessmentNum, RequestNum, HospNum, IdNum, PatientName, TransDate, "
              "ItemID, Amount, Quantity, RevenueID, DeptCode, UserID, RecordStatus, RevokedBy, RevokeDate) "
              "SELECT 'NU' || (i / 2), 'NU' || i, printf('W%06d', i / 2), printf('W%06d', i / 2), 'CASH, PATIENT', "
              "datetime('2024-01-01', '+' || (i % 1060) || ' days'), '101', 1800000000, 1, 'NU', 'NU', '1204', "
              "CASE WHEN i % 100 = 0 THEN 'R' ELSE '' END, CASE WHEN i % 100 = 0 THEN '1204' END, "
              "CASE WHEN i % 100 = 0 THEN datetime('2026-12-05', '+' || (i % 3) || ' days') END FROM n");
    });
    data.exec(QStringLiteral("ANALYZE"));
}

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_POLLS_DATA", fill);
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

// The procedure's statement prepared, bound and stepped on the engine's own handle.
void runBare(benchmark::State &state, const QString &procedure, const QList<Value> &arguments = {})
{
    bench::BareProcedure bare(dataFolder(), procedure);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = bare.run(arguments);
    }
    state.counters["rows"] = double(rows);
}

void BM_PendingWardRequests_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) { return AlertPolls::pendingWardRequests(c); });
}
void BM_PendingWardRequests_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("sp_Nuclear_NurseCommunication"));
}
void BM_DischargeNotices_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) { return qint64(AlertPolls::dischargeNoticesWaiting(c)); });
}
void BM_DischargeNotices_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"));
}
void BM_PrepaidRequests_Connection(benchmark::State &state)
{
    runThroughConnection(state, [](db::Connection &c) { return AlertPolls::prepaidRequests(c, QStringLiteral("NU")); });
}
void BM_PrepaidRequests_BareSqlite(benchmark::State &state)
{
    runBare(state, QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidCheckRequest"), {QStringLiteral("NU")});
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

BENCHMARK(BM_PendingWardRequests_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PendingWardRequests_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNotices_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNotices_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepaidRequests_Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepaidRequests_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteRevokedData_Connection)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv, [] { dataFolder(); });
}

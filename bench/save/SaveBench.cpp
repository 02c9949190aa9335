// The request save at hospital scale. The folder holds 200,000 patients with an admission and an
// out-patient visit each, 1,000,000 request lines, 1,000,000 bill lines, 1,000,000 ward log-book lines
// and 200,000 stock-card lines. One save is a request of ten lines under one new charge slip, in one
// transaction: an in-patient request of six exams, two fees and two stock items (eight request rows,
// ten log-book rows, eight bill lines, two stock-card lines), or an out-patient charge of the same
// kinds (six request rows, ten log-book rows, eight bill lines, two stock-card lines, a medicine from
// the pharmacy and a supply from central supply). Each runs as the program runs it (RequestSave on the
// signed-in operator's connection, the stock card through the medicine item component), and as the
// bare SQLite cost of the same statements: every statement and procedure body of a recorded save,
// prepared once and replayed with the numbers each run draws.
//
// The folder is $VINTREL_BENCH_SAVE_DATA (filled there once when it is missing), otherwise a temporary
// folder filled once per run. Every save adds its rows, as the department's day does.
#include "bench/support/BareSave.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ScriptedSignIn.h"
#include "bench/support/TenLineRequest.h"
#include "core/Globals.h"
#include "core/StockCardPosting.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "inpatient/RequestSave.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString Employee = QStringLiteral("1203");
const QString Password = QStringLiteral("bench clerk 1203");

// Rows made by counting; every value derived from the row number, so each run fills the same.
void fill(hospitaldb::SqliteFolder &data)
{
    data.transaction([&] {
        bench::addNumberedPatients(data, 200000);
        bench::addAdmissions(data, 200000);
        data.exec(bench::countedRows(200000)
                  + "INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DoctorID1, AccountNum, Company) "
                    "SELECT printf('%06dB', 500000 + i), printf('%07d', i), "
                    "datetime('2023-12-05', '+' || (i % 1096) || ' days'), '1004', 'HMO', 'HMO' FROM n");
        bench::addRequestLines(data, 1000000, 200000);
        bench::addLogBook(data, 1000000, 200000);
        data.exec(bench::countedRows(200000)
                  + "INSERT INTO INVENTORY.tbInvStockCard (LocationID, ItemID, HospNum, IdNum, TransDate, RefNum, "
                    "TransType, Quantity, Amount, StockSource, UserID) "
                    "SELECT '179', printf('2%04d', i % 500), printf('%07d', 1 + i % 200000), "
                    "printf('%06d', 100001 + i % 200000), datetime('2023-12-05', '+' || (i % 1096) || ' days'), "
                    "'C' || (i * 5) || 'J', 'PRN', 1, 12000000, 'PH', '1201' FROM n");
        data.exec(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, SellingPriceIn) "
                                 "VALUES ('20101', 'FUROSEMIDE 20MG/2ML AMPULE', 45750000), "
                                 "('30101', 'DISPOSABLE SYRINGE 3CC', 12000000)"));
        data.exec(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = 500001, RequestNum = 1000001"));
        bench::addClerk(data, Employee, Password);
    });
    data.exec(QStringLiteral("ANALYZE"));
}

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_SAVE_DATA", fill);
    return data.folder();
}

// The clerk signed in, with the program's connection and the medicine item component on it.
void signIn()
{
    gSession = bench::signIn(dataFolder(), Employee, Password);
    gConnection = gSession->sqlconnection();
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();
    gMedItem->InitConnect(gConnection);
}

// A ten-line request of the next admission.
RequestSave::Request tenLineRequest()
{
    static int next = 0;
    const int patient = 1 + next++ % 200000;
    return bench::tenLineRequest(QStringLiteral("%1").arg(patient, 7, 10, QLatin1Char('0')),
                                 QString::number(100000 + patient), Employee);
}

// A ten-line out-patient charge of the next visit: six exams at RateA, two fees, a medicine from the
// pharmacy and a supply from central supply.
RequestSave::Request tenLineOutPatientCharge()
{
    static int next = 0;
    const int patient = 1 + next++ % 200000;
    return bench::tenLineOutPatientCharge(QStringLiteral("%1").arg(patient, 7, 10, QLatin1Char('0')),
                                          QStringLiteral("%1B").arg(500000 + patient, 6, 10, QLatin1Char('0')),
                                          Employee);
}

void runSaves(benchmark::State &state, RequestSave::Request (*makeRequest)())
{
    const StockCardPosting stockCard(*gMedItem, Employee);
    RequestSave save(*gConnection, stockCard);
    for (auto _ : state) {
        const RequestSave::Result result = save.save(makeRequest());
        benchmark::DoNotOptimize(result.chargeSlipNumber);
    }
    db::CallLog::instance().clear();
}

void BM_SaveTenLineRequest_Program(benchmark::State &state)
{
    runSaves(state, tenLineRequest);
}

void BM_SaveTenLineOutPatientCharge_Program(benchmark::State &state)
{
    runSaves(state, tenLineOutPatientCharge);
}

void BM_SaveTenLineRequest_BareSqlite(benchmark::State &state)
{
    const StockCardPosting stockCard(*gMedItem, Employee);
    bench::BareSave bare(dataFolder(), *gConnection, stockCard, tenLineRequest);
    for (auto _ : state) {
        bare.run();
    }
}

void BM_SaveTenLineOutPatientCharge_BareSqlite(benchmark::State &state)
{
    const StockCardPosting stockCard(*gMedItem, Employee);
    bench::BareSave bare(dataFolder(), *gConnection, stockCard, tenLineOutPatientCharge);
    for (auto _ : state) {
        bare.run();
    }
}

BENCHMARK(BM_SaveTenLineRequest_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTenLineRequest_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTenLineOutPatientCharge_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTenLineOutPatientCharge_BareSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_SaveTenLineRequest_Program", "BM_SaveTenLineRequest_BareSqlite"},
        {"BM_SaveTenLineOutPatientCharge_Program", "BM_SaveTenLineOutPatientCharge_BareSqlite"},
    };
    const int result = bench::runBenchmarks(
        argc, argv,
        [] {
            dataFolder();
            signIn();
        },
        pairs);
    gMedItem.reset();
    gConnection.reset();
    gSession.reset();
    return result;
}

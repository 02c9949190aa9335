// The cancellation search and the cancellation at hospital scale. The folder holds 200,000 patients
// with an admission each, 1,000,000 request lines (five a patient, one in fifty cancelled already), a
// bill line and a ward log-book line for each. Measured: the search by a last name that about 25
// patients share, by a prefix that about 2,800 share (500 lines listed), by a charge slip and by a
// hospital number; the selection (the header and the line query); and the cancellation of an exam,
// each run another line, as the program runs them on the signed-in operator's connection. The search
// procedure's bare SQLite cost stands beside it.
//
// The folder is $VINTREL_BENCH_CANCELLATION_DATA (filled there once when it is missing), otherwise a
// temporary folder filled once per run. Every cancellation adds its reversal, as the day does.
#include "administration/CancelRequestSearch.h"
#include "administration/RequestCancellation.h"
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ScriptedSignIn.h"
#include "core/Globals.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/suite/clsOperator.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

const QString Employee = QStringLiteral("1203");
const QString Password = QStringLiteral("bench clerk 1203");

void fill(hospitaldb::SqliteFolder &data)
{
    data.transaction([&] {
        bench::addNumberedPatients(data, 200000);
        bench::addAdmissions(data, 200000);
        data.exec(bench::countedRows(40)
                  + "INSERT INTO BUILD_FILE.tbCoNucExam (NucExamID, NucExam) "
                    "SELECT printf('%03d', 100 + i), 'NUCLEAR EXAM ' || i FROM n");
        bench::addRequestLines(data, 1000000, 200000);
        bench::addLogBook(data, 1000000, 200000);
        bench::addClerk(data, Employee, Password);
    });
    data.exec(QStringLiteral("ANALYZE"));
}

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_CANCELLATION_DATA", fill);
    return data.folder();
}

// The clerk signed in, with the program's connection and the chart's admission object.
void signIn()
{
    gSession = bench::signIn(dataFolder(), Employee, Password);
    gConnection = gSession->sqlconnection();
    gDeptCode = QStringLiteral("NU");
    gAdmission = std::make_shared<Corvane_Chart::clsAdmission>(gConnection);
}

// A search through the program: the lines found, every column read.
void search(benchmark::State &state, int kind, const QString &text)
{
    CancelRequestSearch searching(*gConnection);
    qint64 lines = 0;
    for (auto _ : state) {
        lines = bench::readAll(searching.find(kind, text));
    }
    state.counters["lines"] = double(lines);
    db::CallLog::instance().clear();
}

void BM_SearchByLastName_Program(benchmark::State &state)
{
    search(state, 0, QStringLiteral("LAST4711"));
}
void BM_SearchByNamePrefix_Program(benchmark::State &state)
{
    search(state, 0, QStringLiteral("LAST47"));
}
void BM_SearchBySlip_Program(benchmark::State &state)
{
    search(state, 3, QStringLiteral("C123457J"));
}
void BM_SearchByHospitalNumber_Program(benchmark::State &state)
{
    search(state, 1, QStringLiteral("0004711"));
}

void BM_SearchByLastName_BareSqlite(benchmark::State &state)
{
    bench::BareProcedure procedure(dataFolder(), QStringLiteral("sp_Nuclear_GetCancelRequest_new"));
    qint64 lines = 0;
    for (auto _ : state) {
        lines = procedure.run({QStringLiteral("LAST4711"), 1});
    }
    state.counters["lines"] = double(lines);
}

void BM_SearchByHospitalNumber_BareSqlite(benchmark::State &state)
{
    bench::BareProcedure procedure(dataFolder(), QStringLiteral("sp_Nuclear_GetCancelRequest_new"));
    qint64 lines = 0;
    for (auto _ : state) {
        lines = procedure.run({QStringLiteral("0004711"), 2});
    }
    state.counters["lines"] = double(lines);
}

// The selection: the line's header by its request number, then the line with its description.
void BM_SelectLine_Program(benchmark::State &state)
{
    CancelRequestSearch searching(*gConnection);
    qint64 key = 300001;
    for (auto _ : state) {
        const std::optional<CancelRequestHeader> header = searching.header(QString::number(key));
        benchmark::DoNotOptimize(
            bench::readAll(searching.lines(header ? header->refNum : QString(), QString::number(key))));
        key += 7;
    }
    db::CallLog::instance().clear();
}

// One cancellation a run, each of another open exam of an open admission: the request row, the ward's
// log-book row and the bill's reversal in one transaction.
void BM_CancelExam_Program(benchmark::State &state)
{
    CancelRequestSearch searching(*gConnection);
    RequestCancellation cancellation(*gConnection, *gAdmission);
    static qint64 key = 600001;
    for (auto _ : state) {
        state.PauseTiming();
        while (key % 50 == 0) {
            ++key;
        }
        const std::optional<CancelRequestHeader> header = searching.header(QString::number(key));
        RequestCancellation::Request request;
        if (header) {
            request.roomId = header->roomId;
            request.chargeSlip = header->refNum;
            request.admissionNumber = header->admNo;
            request.hospitalNumber = header->hospNo;
            request.requestNum = header->requestNum;
            request.nurseRequestNum = header->nurseRequestNum;
            request.itemCode = header->itemId;
        }
        request.employeeCode = Employee;
        request.deptCode = gDeptCode;
        ++key;
        state.ResumeTiming();
        if (cancellation.cancel(request) != RequestCancellation::Outcome::Revoked) {
            state.SkipWithError("a line was not cancelled");
            break;
        }
    }
    db::CallLog::instance().clear();
}

BENCHMARK(BM_SearchByLastName_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByLastName_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByNamePrefix_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBySlip_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByHospitalNumber_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByHospitalNumber_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectLine_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelExam_Program)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_SearchByLastName_Program", "BM_SearchByLastName_BareSqlite"},
        {"BM_SearchByHospitalNumber_Program", "BM_SearchByHospitalNumber_BareSqlite"},
    };
    const int result = bench::runBenchmarks(
        argc, argv,
        [] {
            dataFolder();
            signIn();
        },
        pairs);
    gAdmission.reset();
    gConnection.reset();
    gSession.reset();
    return result;
}

// The pharmacy request at hospital scale. The folder holds 200,000 patients with an admission each and
// 1,000,000 ward log-book lines, a third of them pharmacy requests of 500 medicines (most processed,
// some waiting). One item entry is what Enter on a Code cell reads: the item, then the two checks for
// an earlier request of the patient (waiting, or processed today). One save writes a five-line request
// in one transaction. Each runs as the program runs it and as the bare SQLite cost of its statements.
//
// The folder is $VINTREL_BENCH_WARD_DATA (filled there once when it is missing), otherwise a temporary
// folder filled once per run. Every save adds its lines, as the department's day does.
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ScriptedSignIn.h"
#include "core/Globals.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "hospitaldb/StorageForm.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"
#include "ward/WardRequestSave.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

const QString Employee = QStringLiteral("1203");
const QString Password = QStringLiteral("bench clerk 1203");
constexpr int Patients = 200000;

void fill(hospitaldb::SqliteFolder &data)
{
    data.transaction([&] {
        bench::addNumberedPatients(data, Patients);
        bench::addAdmissions(data, Patients);
        data.exec(bench::countedRows(500)
                  + "INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, ItemType, SellingPriceIn, SellingPriceOut) "
                    "SELECT printf('2%04d', i), 'MEDICINE ' || i, 'PH', (10 + i) * 1000000, (11 + i) * 1000000 FROM n");
        // Department charges, and every third line a pharmacy request: processed (a few today), or still
        // waiting.
        bench::addLogBook(data, 1000000, Patients, 3);
        bench::addClerk(data, Employee, Password);
    });
    data.exec(QStringLiteral("ANALYZE"));
}

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_WARD_DATA", fill);
    return data.folder();
}

void signIn()
{
    gSession = bench::signIn(dataFolder(), Employee, Password);
    gConnection = gSession->sqlconnection();
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();
    gMedItem->InitConnect(gConnection);
}

// The next patient and medicine an entry looks at.
std::pair<QString, QString> nextEntry()
{
    static int next = 0;
    ++next;
    return {QString::number(100001 + next * 7919 % Patients),
            QStringLiteral("2%1").arg(1 + next % 500, 4, 10, QLatin1Char('0'))};
}

// The look-ups of Enter on a Code cell, without the questions a found row would ask.
void BM_WardItemEntry_Program(benchmark::State &state)
{
    const QString pharmacy = QStringLiteral("PH");
    for (auto _ : state) {
        const auto [idNum, code] = nextEntry();
        benchmark::DoNotOptimize(gMedItem->Drug().SearchDrug(code, Corvane_MedItem::clsDrug::ItemList::Medicines));
        benchmark::DoNotOptimize(
            gConnection->call(QStringLiteral("STATION..Nurse_CheckExamStatus"), {idNum, code, pharmacy}).Eof());
        benchmark::DoNotOptimize(
            gConnection->call(QStringLiteral("STATION..Nurse_CheckExam_Posted"), {idNum, code, pharmacy}).Eof());
    }
    db::CallLog::instance().clear();
}

void BM_WardItemEntry_BareSqlite(benchmark::State &state)
{
    bench::BareProcedure item(dataFolder(), QStringLiteral("INVENTORY..spMedItem_SearchDrug"));
    bench::BareProcedure waiting(dataFolder(), QStringLiteral("STATION..Nurse_CheckExamStatus"));
    bench::BareProcedure processed(dataFolder(), QStringLiteral("STATION..Nurse_CheckExam_Posted"));
    const QString pharmacy = QStringLiteral("PH");
    for (auto _ : state) {
        const auto [idNum, code] = nextEntry();
        benchmark::DoNotOptimize(item.run({code, QString(), pharmacy}));
        benchmark::DoNotOptimize(waiting.run({idNum, code, pharmacy}));
        benchmark::DoNotOptimize(processed.run({idNum, code, pharmacy}));
    }
}

WardRequestSave::Request fiveLineRequest()
{
    const auto [idNum, code] = nextEntry();
    WardRequestSave::Request request;
    request.hospNum = QStringLiteral("%1").arg(idNum.toInt() - 100000, 7, 10, QLatin1Char('0'));
    request.idNum = idNum;
    request.patientType = QStringLiteral("I");
    request.requestType = QStringLiteral("PH");
    request.doctorCode = QStringLiteral("1004");
    request.employeeCode = Employee;
    request.department = QStringLiteral("NU");
    for (int line = 1; line <= 5; ++line) {
        WardRequestLine typed;
        typed.code = QStringLiteral("2%1").arg(line, 4, 10, QLatin1Char('0'));
        typed.description = QStringLiteral("MEDICINE %1").arg(line);
        typed.freq = QStringLiteral("TID");
        typed.quantity = Money::fromInteger(3);
        typed.amount = Money::fromInteger((10 + line) * 3);
        typed.remarks = QStringLiteral("AFTER MEALS");
        typed.spare = QStringLiteral("0");
        request.lines.append(typed);
    }
    return request;
}

void BM_WardSaveFiveLines_Program(benchmark::State &state)
{
    WardRequestSave save(*gConnection);
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.save(fiveLineRequest()).linesSaved);
    }
    db::CallLog::instance().clear();
}

// The same statements on the engine's own handle: one IMMEDIATE transaction, the clock, the procedure's
// insert prepared once and stepped per line with the values the program sends, in their stored forms.
void BM_WardSaveFiveLines_BareSqlite(benchmark::State &state)
{
    const hospitaldb::Procedure &append
        = hospitaldb::ProcedureCatalogue::instance().resolve(QStringLiteral("STATION..Nurse_AppendNurseLogBook"));
    const QByteArray body = append.body.toUtf8();
    hospitaldb::SqliteSession session(dataFolder());
    hospitaldb::SqliteStatement begin(session.handle(), "BEGIN IMMEDIATE");
    hospitaldb::SqliteStatement clock(session.handle(), "SELECT getdate()");
    hospitaldb::SqliteStatement insert(session.handle(), body.constData());
    hospitaldb::SqliteStatement commit(session.handle(), "COMMIT");
    for (auto _ : state) {
        const WardRequestSave::Request request = fiveLineRequest();
        begin.step();
        begin.reset();
        bench::readAll(clock);
        clock.reset();
        for (const WardRequestLine &line : request.lines) {
            const QList<Value> values
                = WardRequestSave::lineValues(request, line, QStringLiteral("12/05/2026 02:07:09 PM"));
            for (int i = 1; i <= insert.parameterCount(); ++i) {
                const int position = append.parameterIndex(insert.parameterName(i));
                insert.bind(i, hospitaldb::toStored(values[position], append.parameters[position].type));
            }
            insert.step();
            insert.reset();
        }
        commit.step();
        commit.reset();
    }
}

BENCHMARK(BM_WardItemEntry_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WardItemEntry_BareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WardSaveFiveLines_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WardSaveFiveLines_BareSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_WardItemEntry_Program", "BM_WardItemEntry_BareSqlite"},
        {"BM_WardSaveFiveLines_Program", "BM_WardSaveFiveLines_BareSqlite"},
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

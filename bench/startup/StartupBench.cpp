// Start-up at hospital scale: Main from the sign-in to the main window shown, the sign-in scripted (an
// employee code and password typed into the real dialog), with the process's peak memory; once with the
// production password hash and once with the minimum one, to show what the hash costs; and the bare
// SQLite cost of the start-up's connections and statements.
//
// The folder is $VINTREL_BENCH_STARTUP_DATA (generated there once when it is missing), otherwise a
// temporary folder generated once per run. BENCH_PATIENTS overrides 200000.
#include "app/Main.h"
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/ScriptedSignIn.h"
#include "core/Globals.h"
#include "hospitaldb/PasswordHash.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

const QString Employee = QStringLiteral("1201");
const QString Password = QStringLiteral("bench sign-in 2026");

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_STARTUP_DATA",
                                 bench::generatedHospital(bench::patientCount(200000), QDate(2026, 12, 5)),
                                 QStringLiteral("hospital"));
    return data.folder();
}

// Gives the signing employee a password hashed with the given strength.
void setPassword(hospitaldb::Strength strength)
{
    hospitaldb::SqliteFolder data(dataFolder());
    data.insertRows(QStringLiteral("UPDATE PASSWORD.tbPasswordMain SET PasswordHash = ? WHERE EmployeeID = ?"),
                    {hospitaldb::row({hospitaldb::hashPassword(Password, strength), Employee})});
}

// No message may appear during a start-up that succeeds.
class NoMessages : public ui::MessageBox
{
public:
    ui::Answer show(const ui::Message &message) override
    {
        throw std::logic_error(("unexpected message: " + message.text).toStdString());
    }
};

// Closes what a start-up opened, as a log-off does, without timing it.
void endSession()
{
    ui::FormRegistry::unloadAll();
    ui::FormRegistry::destroyAll();
    if (gSession) {
        gSession->sqlconnection()->Close();
    }
}

void runStartup(benchmark::State &state, hospitaldb::Strength strength)
{
    qputenv("VINTREL_DATA", dataFolder().toUtf8());
    setPassword(strength);
    bench::ScriptedSignIn runner(Employee, Password);
    NoMessages messages;
    ui::ModalRunner *previousRunner = ui::ModalRunner::install(&runner);
    ui::MessageBox *previousBox = ui::MessageBox::install(&messages);
    bench::resetPeakMemory();
    for (auto _ : state) {
        if (Main() != ExitNormal) {
            state.SkipWithError("the start-up failed");
            break;
        }
        state.PauseTiming();
        endSession();
        state.ResumeTiming();
    }
    ui::ModalRunner::install(previousRunner);
    ui::MessageBox::install(previousBox);
    state.counters["peak_rss_MB"] = bench::peakMegabytes();
}

void BM_Startup_ProductionHash(benchmark::State &state)
{
    runStartup(state, hospitaldb::Strength::Interactive);
}

void BM_Startup_MinimumHash(benchmark::State &state)
{
    runStartup(state, hospitaldb::Strength::Minimum);
}

// What SQLite itself costs for the start-up: the connection (the operator's, which the person look-up and
// the chart share) and the statements behind the sign-in, the hospital record and the two inventory checks.
void BM_Startup_BareSqlite(benchmark::State &state)
{
    const QString folder = dataFolder();
    bench::resetPeakMemory();
    const char *statements[] = {
        "SELECT EmployeeID, Name, DeptCode, OperatorRights, PasswordHash, Status FROM PASSWORD.tbPasswordMain "
        "WHERE EmployeeID = '1201'",
        "SELECT * FROM PATIENT_DATA.tbHospitalInfo",
        "SELECT LocationID, Location FROM INVENTORY.tbInvLocation ORDER BY LocationID",
        "SELECT LocationID, Location FROM INVENTORY.tbInvLocation ORDER BY LocationID",
    };
    for (auto _ : state) {
        hospitaldb::SqliteSession operatorSession(folder);
        for (const char *sql : statements) {
            hospitaldb::SqliteStatement statement(operatorSession.handle(), sql);
            bench::readAll(statement);
        }
    }
    state.counters["peak_rss_MB"] = bench::peakMegabytes();
}

} // namespace

BENCHMARK(BM_Startup_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup_MinimumHash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup_ProductionHash)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_Startup_MinimumHash", "BM_Startup_BareSqlite"},
        {"BM_Startup_ProductionHash", "BM_Startup_BareSqlite"},
    };
    return bench::runBenchmarks(
        argc, argv, [] { dataFolder(); }, pairs);
}

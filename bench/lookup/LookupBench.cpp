// Patient searches at hospital scale: a last-name prefix search and a number search, each through the
// program's connection beside the bare SQLite cost of the procedure's statement, the patient picker
// reloading its list as the user types, and the late charges' billed-patient search and list of an
// admission's earlier charges.
//
// The searches read the folder in $VINTREL_BENCH_DATA (generated there once when it is missing),
// otherwise a temporary folder generated once per run. BENCH_PATIENTS overrides 500000.
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "core/Globals.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "lookup/frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_DATA",
                                 bench::generatedHospital(bench::patientCount(500000), QDate(2026, 12, 5)));
    return data.folder();
}

// What a clerk types: common and rare last names, a blank, an apostrophe, "LAST, FIRST", one letter.
const QStringList namePrefixes {"SANTOS", "DEL", "REY", "O'C", "GARCIA, MA", "ZAB", "M", "DAVID, JOSE"};

// Hospital numbers that exist, spread over the folder, and a few partial or missing ones.
QStringList hospitalNumbers()
{
    QStringList numbers;
    hospitaldb::SqliteFolder data(dataFolder());
    const qint64 patients = data.scalar(QStringLiteral("SELECT count(*) FROM PATIENT_DATA.tbMaster"));
    for (qint64 i = 1; i <= 7; ++i) {
        numbers << data.scalarText(
            QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbMaster ORDER BY HospNum LIMIT 1 OFFSET %1")
                .arg(patients * i / 8));
    }
    numbers << QStringLiteral("00012") << QStringLiteral("X99");
    return numbers;
}

// Admission numbers of billed admissions spread over the folder, and a few number prefixes.
QStringList billedAdmissions()
{
    QStringList numbers;
    hospitaldb::SqliteFolder data(dataFolder());
    const qint64 billed
        = data.scalar(QStringLiteral("SELECT count(*) FROM PATIENT_DATA.tbPatient WHERE BillingDate IS NOT NULL"));
    for (qint64 i = 1; i <= 7; ++i) {
        numbers << data.scalarText(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE BillingDate IS NOT "
                                                  "NULL ORDER BY IdNum LIMIT 1 OFFSET %1")
                                       .arg(billed * i / 8));
    }
    return numbers;
}

using Arguments = std::function<QList<Value>(qsizetype)>;

// The search through the program's connection, the way the services call it.
void runThroughConnection(benchmark::State &state, const QString &procedure, const QStringList &texts,
                          const Arguments &arguments)
{
    db::Connection connection(dataFolder());
    qsizetype next = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset found = connection.call(procedure, arguments(next++ % texts.size()));
        for (; !found.Eof(); found.MoveNext()) {
            for (int c = 0; c < found.fieldCount(); ++c) {
                benchmark::DoNotOptimize(found.field(c));
            }
            ++rows;
        }
    }
    state.counters["rows_per_search"] = double(rows) / double(state.iterations());
}

// The same procedure statement prepared, bound and stepped on the engine's own handle: what SQLite
// itself costs, without the adapter's call log, savepoint and values.
void runBare(benchmark::State &state, const QString &procedure, const QStringList &texts, const Arguments &arguments)
{
    bench::BareProcedure bare(dataFolder(), procedure);
    qsizetype next = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        rows += bare.run(arguments(next++ % texts.size()));
    }
    state.counters["rows_per_search"] = double(rows) / double(state.iterations());
}

const QString regularPatients = QStringLiteral("spGlobal_RegularPatients");

// The regular search's first query: the text tried as a number.
QList<Value> byNumber(qsizetype i)
{
    static const QStringList numbers = hospitalNumbers();
    return {QString(), QStringLiteral("1"), numbers[i % numbers.size()]};
}
// The regular picker's query by last name over all patients, and over current registrations (its
// hidden check box stays ticked).
QList<Value> byName(qsizetype i)
{
    return {QStringLiteral("0"), QStringLiteral("0"), namePrefixes[i]};
}
QList<Value> currentByName(qsizetype i)
{
    return {QStringLiteral("1"), QStringLiteral("0"), namePrefixes[i]};
}

void BM_NamePrefix_Connection(benchmark::State &state)
{
    runThroughConnection(state, regularPatients, namePrefixes, byName);
}
void BM_NamePrefix_BareSqlite(benchmark::State &state)
{
    runBare(state, regularPatients, namePrefixes, byName);
}
void BM_Number_Connection(benchmark::State &state)
{
    runThroughConnection(state, regularPatients, hospitalNumbers(), byNumber);
}
void BM_Number_BareSqlite(benchmark::State &state)
{
    runBare(state, regularPatients, hospitalNumbers(), byNumber);
}
void BM_CurrentNamePrefix_Connection(benchmark::State &state)
{
    runThroughConnection(state, regularPatients, namePrefixes, currentByName);
}
void BM_CurrentNamePrefix_BareSqlite(benchmark::State &state)
{
    runBare(state, regularPatients, namePrefixes, currentByName);
}
// The registered out-patient picker's first load (current visits, empty text) and a name search.
void BM_RegisteredVisits_Connection(benchmark::State &state)
{
    const QStringList texts {QString(), QStringLiteral("SANTOS"), QStringLiteral("M")};
    runThroughConnection(state, QStringLiteral("spGlobal_RegisteredOPD"), texts, [texts](qsizetype i) {
        return QList<Value> {QStringLiteral("1"), QStringLiteral("0"), texts[i]};
    });
}
// The walk-in search's first query, over the walk-in patients.
void BM_WalkInNamePrefix_Connection(benchmark::State &state)
{
    runThroughConnection(state, QStringLiteral("spGlobal_CashPatient"), namePrefixes, [](qsizetype i) {
        return QList<Value> {QStringLiteral("0"), namePrefixes[i]};
    });
}

// The late charges' billed-patient search by last name and by admission number (the number itself or
// a prefix of it), and the list of one billed admission's earlier department charges.
const QString billedPatients = QStringLiteral("RADIOLOGY..spGlobal_BilledPatients");
void BM_BilledByName_Connection(benchmark::State &state)
{
    runThroughConnection(state, billedPatients, namePrefixes, [](qsizetype i) {
        return QList<Value> {namePrefixes[i], QStringLiteral("0")};
    });
}
void BM_BilledByName_BareSqlite(benchmark::State &state)
{
    runBare(state, billedPatients, namePrefixes, [](qsizetype i) {
        return QList<Value> {namePrefixes[i], QStringLiteral("0")};
    });
}
void BM_BilledByNumber_Connection(benchmark::State &state)
{
    static const QStringList numbers = billedAdmissions() + QStringList {QStringLiteral("1"), QStringLiteral("12")};
    runThroughConnection(state, billedPatients, numbers, [](qsizetype i) {
        return QList<Value> {numbers[i], QStringLiteral("1")};
    });
}
void BM_PreviousCharges_Connection(benchmark::State &state)
{
    static const QStringList numbers = billedAdmissions();
    runThroughConnection(state, QStringLiteral("Nuclear..spGetNuclearCharges"), numbers,
                         [](qsizetype i) { return QList<Value> {numbers[i]}; });
}
void BM_PreviousCharges_BareSqlite(benchmark::State &state)
{
    static const QStringList numbers = billedAdmissions();
    runBare(state, QStringLiteral("Nuclear..spGetNuclearCharges"), numbers,
            [](qsizetype i) { return QList<Value> {numbers[i]}; });
}

// What the user waits for at each Enter in the regular picker: the search and the list refilled.
void BM_PickerReload(benchmark::State &state)
{
    gConnection = std::make_shared<db::Connection>(dataFolder());
    frmPatientList &picker = ui::DefaultInstance<frmPatientList>();
    picker.ListCaption = QStringLiteral("Regular Patients");
    picker.PatientQuery = QStringLiteral("spGlobal_RegularPatients '#1','#2','#3'");
    picker.load();
    picker.chkCurrent->setChecked(false);
    qsizetype next = 0;
    for (auto _ : state) {
        picker.txtSearch->setText(namePrefixes[next++ % namePrefixes.size()]);
        picker.LoadPatientList();
        benchmark::DoNotOptimize(picker.grdTable->Rows());
    }
    picker.forceUnload();
    gConnection.reset();
}

BENCHMARK(BM_NamePrefix_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamePrefix_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Number_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Number_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurrentNamePrefix_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurrentNamePrefix_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisteredVisits_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkInNamePrefix_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilledByName_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilledByName_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilledByNumber_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviousCharges_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviousCharges_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerReload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_NamePrefix_Connection", "BM_NamePrefix_BareSqlite"},
        {"BM_Number_Connection", "BM_Number_BareSqlite"},
        {"BM_CurrentNamePrefix_Connection", "BM_CurrentNamePrefix_BareSqlite"},
        {"BM_BilledByName_Connection", "BM_BilledByName_BareSqlite"},
        {"BM_PreviousCharges_Connection", "BM_PreviousCharges_BareSqlite"},
    };
    return bench::runBenchmarks(
        argc, argv, [] { dataFolder(); }, pairs);
}

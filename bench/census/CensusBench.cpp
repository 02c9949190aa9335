// The census procedures at hospital scale ($BENCH_PATIENTS generated patients, 50,000 by default; run it
// at 50k, 200k and 500k to see growth): each through the program's connection, its statements bare on the
// engine's own handle, the index floor (the same rows read as two forced index ranges: the open admissions
// and the admissions discharged after the day, and the day's admissions and discharges), and the former
// statements that answered "in the house" through the admission-date index.
//
// The folder is $VINTREL_BENCH_CENSUS_DATA (generated there once when it is missing), otherwise a
// temporary folder generated once per run.
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "hospitaldb/Procedure.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>

namespace {

const QDate Until(2026, 12, 5);
const QString CensusDate = QStringLiteral("2026/12/05");

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_CENSUS_DATA",
                                 bench::generatedHospital(bench::patientCount(50000), Until));
    return data.folder();
}

// The census rows, as the procedures select them (the view's columns), for the two statement shapes below.
const QString CensusColumns = QStringLiteral(
    "INSERT INTO temp.tbCensus (CensusDate, StationID, Station, RoomID, RoomClassID, HospNum, IdNum, PatientName, Sex, "
    "Age, AdmDate, AttendingDoctor, Company, PatientType) "
    "SELECT to_date(:CensusDate), COALESCE(r.StationID, ''), COALESCE(s.Station, 'NO STATION'), p.RoomID, "
    "COALESCE(r.RoomClassID, ''), p.HospNum, p.IdNum, m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName, m.Sex, "
    "p.Age, p.AdmDate, CASE WHEN d.DoctorID IS NULL THEN '' ELSE 'DR. ' || d.LastName || ', ' || d.FirstName END, "
    "CASE WHEN COALESCE(TRIM(p.AccountNum), '-') IN ('', '-') THEN 'PERSONAL' ELSE p.Company END, 'I' ");
const QString CensusJoins = QStringLiteral("JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum "
                                           "LEFT JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID "
                                           "LEFT JOIN BUILD_FILE.tbCoStation AS s ON s.StationID = r.StationID "
                                           "LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = p.DoctorID1 ");
const QString DayEnd = QStringLiteral("substr(add_days(to_date(:CensusDate), 1), 1, 10)");

// The floor: the house read as two forced ranges of the discharge-date index.
const QStringList FloorCensus {
    QStringLiteral("DELETE FROM temp.tbCensus"),
    CensusColumns + QStringLiteral("FROM PATIENT_DATA.tbPatient AS p INDEXED BY ixPatientDcrDate ") + CensusJoins
        + QStringLiteral("WHERE p.DcrDate IS NULL AND p.AdmDate < %1").arg(DayEnd),
    CensusColumns + QStringLiteral("FROM PATIENT_DATA.tbPatient AS p INDEXED BY ixPatientDcrDate ") + CensusJoins
        + QStringLiteral("WHERE p.DcrDate >= %1 AND p.AdmDate < %1").arg(DayEnd),
};

// The former statement: "in the house" as one condition, answered through the admission-date index.
const QStringList FormerCensus {
    QStringLiteral("DELETE FROM temp.tbCensus"),
    CensusColumns + QStringLiteral("FROM PATIENT_DATA.tbPatient AS p ") + CensusJoins
        + QStringLiteral("WHERE p.AdmDate < %1 AND (p.DcrDate IS NULL OR p.DcrDate >= %1)").arg(DayEnd),
};

// The by-station counts, the floor (one pass over the day's admissions and one over its discharges) and
// the former per-station subqueries.
const QString StationCountsFloor
    = QStringLiteral(
          "SELECT s.StationID, (SELECT COUNT(*) FROM temp.tbCensus AS c WHERE c.StationID = s.StationID), "
          "(SELECT COUNT(*) FROM PATIENT_DATA.tbPatient AS p INDEXED BY ixPatientAdmDate JOIN BUILD_FILE.tbcoRoom AS r "
          " ON r.RoomID = p.RoomID WHERE +r.StationID = s.StationID AND p.AdmDate >= substr(to_date(:CensusDate), 1, "
          "10) "
          " AND p.AdmDate < %1), "
          "(SELECT COUNT(*) FROM PATIENT_DATA.tbPatient AS p INDEXED BY ixPatientDcrDate JOIN BUILD_FILE.tbcoRoom AS r "
          " ON r.RoomID = p.RoomID WHERE +r.StationID = s.StationID AND p.DcrDate >= substr(to_date(:CensusDate), 1, "
          "10) "
          " AND p.DcrDate < %1) "
          "FROM BUILD_FILE.tbCoStation AS s WHERE s.Status = 'A'")
          .arg(DayEnd);
const QString StationCountsFormer
    = QStringLiteral(
          "SELECT s.StationID, (SELECT COUNT(*) FROM temp.tbCensus AS c WHERE c.StationID = s.StationID), "
          "(SELECT COUNT(*) FROM PATIENT_DATA.tbPatient AS p JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID "
          " WHERE r.StationID = s.StationID AND p.AdmDate >= substr(to_date(:CensusDate), 1, 10) AND p.AdmDate < %1), "
          "(SELECT COUNT(*) FROM PATIENT_DATA.tbPatient AS p JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID "
          " WHERE r.StationID = s.StationID AND p.DcrDate >= substr(to_date(:CensusDate), 1, 10) AND p.DcrDate < %1) "
          "FROM BUILD_FILE.tbCoStation AS s WHERE s.Status = 'A'")
          .arg(DayEnd);

// Statements run bare on a session of their own, :CensusDate bound; the rows of the census table after.
class Bare
{
public:
    Bare()
        : m_session(dataFolder())
    { }

    qint64 run(const QStringList &statements)
    {
        qint64 rows = 0;
        for (const QString &text : statements) {
            hospitaldb::SqliteStatement statement(m_session.handle(), text.toUtf8().constData());
            for (int i = 1; i <= statement.parameterCount(); ++i) {
                statement.bind(i,
                               statement.parameterName(i).compare(QLatin1String("CensusDate"), Qt::CaseInsensitive) == 0
                                   ? QVariant(CensusDate)
                                   : QVariant(QString()));
            }
            while (statement.step()) {
                ++rows;
            }
            statement.reset();
        }
        return censusRows() + rows;
    }

    qint64 censusRows()
    {
        hospitaldb::SqliteStatement count(m_session.handle(), "SELECT COUNT(*) FROM temp.tbCensus");
        count.step();
        return count.stored(0).toLongLong();
    }

private:
    hospitaldb::SqliteSession m_session;
};

QStringList procedureStatements(const QString &name)
{
    return hospitaldb::ProcedureCatalogue::instance().resolve(name).statementsFor(hospitaldb::EngineKind::Sqlite);
}

void runConnection(benchmark::State &state, const QString &procedure)
{
    db::Connection connection(dataFolder());
    for (auto _ : state) {
        connection.call(procedure, {CensusDate, QString()});
    }
    state.counters["rows"] = double(
        connection.execute(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbCensus")).field(0).toInteger());
}

void runBare(benchmark::State &state, const QStringList &statements)
{
    Bare bare;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = bare.run(statements);
    }
    state.counters["rows"] = double(rows);
}

void BM_CensusAllPatient_Connection(benchmark::State &state)
{
    runConnection(state, QStringLiteral("Patient_Data..sp_adm_censusallpatient"));
}
void BM_CensusAllPatient_BareSqlite(benchmark::State &state)
{
    runBare(state, procedureStatements(QStringLiteral("Patient_Data..sp_adm_censusallpatient")));
}
void BM_CensusAllPatient_IndexFloor(benchmark::State &state)
{
    runBare(state, FloorCensus);
}
void BM_CensusAllPatient_Former(benchmark::State &state)
{
    runBare(state, FormerCensus);
}
void BM_CensusByStation_Connection(benchmark::State &state)
{
    runConnection(state, QStringLiteral("PATIENT_DATA..sp_adm_censusbystation"));
}
void BM_CensusByStation_IndexFloor(benchmark::State &state)
{
    runBare(state, FloorCensus + QStringList {StationCountsFloor});
}
void BM_CensusByStation_Former(benchmark::State &state)
{
    runBare(state, FormerCensus + QStringList {StationCountsFormer});
}

BENCHMARK(BM_CensusAllPatient_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensusAllPatient_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensusAllPatient_IndexFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensusAllPatient_Former)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensusByStation_Connection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensusByStation_IndexFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CensusByStation_Former)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {
        {"BM_CensusAllPatient_Connection", "BM_CensusAllPatient_IndexFloor"},
        {"BM_CensusAllPatient_BareSqlite", "BM_CensusAllPatient_IndexFloor"},
        {"BM_CensusAllPatient_Former", "BM_CensusAllPatient_IndexFloor"},
        {"BM_CensusByStation_Connection", "BM_CensusByStation_IndexFloor"},
        {"BM_CensusByStation_Former", "BM_CensusByStation_IndexFloor"},
    };
    return bench::runBenchmarks(
        argc, argv, [] { dataFolder(); }, pairs);
}

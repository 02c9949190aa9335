// The cash assessment save at hospital scale. The folder holds 1,000,000 assessed lines under 500,000
// assessments of 200,000 patients (a pending, paid or revoked line each). One save is an assessment of
// three lines (two exams and a reader's fee): one assessment number, three class checks, three line
// numbers and three lines, in one IMMEDIATE transaction, as the program runs it on its connection.
// The class check alone runs through the connection and as the bare SQLite cost of its body.
//
// The folder is $VINTREL_BENCH_ASSESSMENT_DATA (filled there once when it is missing), otherwise a
// temporary folder filled once per run. Every save adds its lines, as the department's day does.
#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "outpatient/SaveAssessment.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void fill(hospitaldb::SqliteFolder &data)
{
    data.transaction([&] {
        data.exec(bench::countedRows(1000000)
                  + "INSERT INTO tbNucCashAssessment (AssessmentNum, RequestNum, HospNum, IdNum, PatientName, "
                    "TransDate, ItemID, Amount, Quantity, RevenueID, DeptCode, DoctorID, UserID, RecordStatus, "
                    "ORNumber) "
                    "SELECT 'NU' || ((i + 1) / 2), 'NU' || i, printf('%07d', 1 + i % 200000), "
                    "'T' || printf('%07d', 1 + i % 200000) || 'C', 'PATIENT ' || (1 + i % 200000), "
                    "datetime('2023-12-05', '+' || (i % 1096) || ' days'), "
                    "CASE WHEN i % 2 = 1 THEN printf('%03d', 101 + i % 27) ELSE '1001' END, "
                    "(1000 + i % 9000) * 1000000, CASE WHEN i % 2 = 1 THEN 1 ELSE 0 END, "
                    "CASE WHEN i % 2 = 1 THEN 'NU' ELSE 'MD' END, CASE WHEN i % 2 = 1 THEN '' ELSE 'NU' END, "
                    "'1005', '1203', CASE WHEN i % 20 = 0 THEN 'R' WHEN i % 10 < 8 THEN '1' ELSE '' END, "
                    "CASE WHEN i % 10 < 8 THEN 'OR' || i ELSE NULL END FROM n");
        data.exec(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = 500000, RequestNum = 1000000"));
    });
    data.exec(QStringLiteral("ANALYZE"));
}

QString dataFolder()
{
    static bench::BenchData data("VINTREL_BENCH_ASSESSMENT_DATA", fill);
    return data.folder();
}

ChargeLine line(const char *department, const char *code, const char *price, int quantity, const char *amount)
{
    ChargeLine cells;
    cells.department = QString::fromLatin1(department);
    cells.code = QString::fromLatin1(code);
    cells.particular = QStringLiteral("ITEM ") + cells.code;
    if (*price) {
        cells.price = Money::parse(QString::fromLatin1(price));
        cells.quantity = quantity;
    }
    cells.amount = Money::parse(QString::fromLatin1(amount));
    return cells;
}

void BM_SaveThreeLineAssessment_Program(benchmark::State &state)
{
    db::Connection connection(dataFolder());
    SaveAssessment save(connection);
    SaveAssessment::Assessment assessment;
    assessment.hospNum = QStringLiteral("0000105");
    assessment.idNum = QStringLiteral("T0000105C");
    assessment.patientName = QStringLiteral("PINEDA, MARK ANTHONY CRUZ");
    assessment.doctorCode = QStringLiteral("1005");
    assessment.employeeCode = QStringLiteral("1203");
    assessment.deptCode = QStringLiteral("NU");
    assessment.lines = {line("NU", "101", "8500", 1, "8500.00"), line("NU", "102", "4375", 2, "8750.00"),
                        line("FN", "1001", "", 0, "1000.00")};
    for (auto _ : state) {
        const SaveAssessment::Result result = save.save(assessment);
        benchmark::DoNotOptimize(result.assessmentNum);
        db::CallLog::instance().clear();
    }
}

// The check of a code under an assessment among a million lines.
void BM_CheckCashAsses_Program(benchmark::State &state)
{
    db::Connection connection(dataFolder());
    qint64 number = 1;
    for (auto _ : state) {
        db::Recordset found = connection.call(QStringLiteral("spNuclear_CheckCashAsses"),
                                              {"NU", "102", QStringLiteral("NU%1").arg(number++ % 500000)});
        benchmark::DoNotOptimize(found.Eof());
        db::CallLog::instance().clear();
    }
}

void BM_CheckCashAsses_BareSqlite(benchmark::State &state)
{
    bench::BareProcedure check(dataFolder(), QStringLiteral("spNuclear_CheckCashAsses"));
    qint64 number = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(check.run({"NU", "102", QStringLiteral("NU%1").arg(number++ % 500000)}));
    }
}

BENCHMARK(BM_SaveThreeLineAssessment_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckCashAsses_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckCashAsses_BareSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::vector<bench::Pair> pairs {{"BM_CheckCashAsses_Program", "BM_CheckCashAsses_BareSqlite"}};
    return bench::runBenchmarks(
        argc, argv, [] { dataFolder(); }, pairs);
}

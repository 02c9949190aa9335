// The data folder a benchmark runs on: kept where an environment variable names one, otherwise temporary.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace hospitaldb {
class SqliteFolder;
}

namespace bench {

// Fills a data folder just created.
using Fill = std::function<void(hospitaldb::SqliteFolder &data)>;

// The number of patients to generate: $BENCH_PATIENTS when it is above zero, otherwise `fallback`.
qint64 patientCount(qint64 fallback);

// A fill that generates a hospital of `patients` patients with history up to `until`.
Fill generatedHospital(qint64 patients, const QDate &until);

// "WITH RECURSIVE n(i) ..." counting i from 1 to `rows`, to put before an INSERT ... SELECT ... FROM n.
QString countedRows(qint64 rows);

// Up to eight values of a query's first column spread evenly over its rows (the query orders them).
QStringList sample(const QString &folder, const QString &select);

// Adds `patients` patients numbered from 0000001, their names and sex derived from the number.
void addNumberedPatients(hospitaldb::SqliteFolder &data, qint64 patients);

// The hospital's history over those patients, counted so every run fills the same; dates spread over
// the three years from 2023-12-05. Amounts and the log book's decimal quantity are written as stored
// (millionths).
// One admission for each patient: number 100000 + i, a ward room, doctor 1004.
void addAdmissions(hospitaldb::SqliteFolder &data, qint64 patients);
// `lines` request lines of the department's exams over the admissions (request number i, two lines a
// charge slip, one in fifty revoked), and a bill line for each.
void addRequestLines(hospitaldb::SqliteFolder &data, qint64 lines, qint64 patients);
// `lines` ward log-book lines over the admissions, line i carrying request line i's charge. With
// `pharmacyEvery` above 0, every such line is instead a pharmacy request of one of 500 medicines (one
// in ten of them waiting, the rest processed).
void addLogBook(hospitaldb::SqliteFolder &data, qint64 lines, qint64 patients, int pharmacyEvery = 0);

// The folder named by an environment variable (filled there once when it holds no database yet),
// otherwise a temporary folder filled once per run and removed when the object goes.
class BenchData
{
public:
    // `temporarySubfolder`, when given, is the folder inside the temporary one that holds the data.
    BenchData(const char *environmentVariable, Fill fill, const QString &temporarySubfolder = QString());
    ~BenchData();
    BenchData(const BenchData &) = delete;
    BenchData &operator=(const BenchData &) = delete;

    // The folder, filled the first time it is asked for when it needs to be.
    const QString &folder();
    // Takes over a temporary folder already filled as the run's folder, so it is not made twice; only
    // while no folder is chosen yet and the environment names none. Returns whether it took it.
    bool adopt(std::unique_ptr<QTemporaryDir> &filled);

private:
    const char *m_environmentVariable;
    Fill m_fill;
    QString m_temporarySubfolder;
    std::unique_ptr<QTemporaryDir> m_temporary;
    QString m_folder;
};

} // namespace bench

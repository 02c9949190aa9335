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

// The data folder a benchmark runs on: kept where an environment variable names one, otherwise temporary.
#include "bench/support/BenchData.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/demo/HospitalGenerator.h"
#include "hospitaldb/demo/SqliteFolder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace bench {

qint64 patientCount(qint64 fallback)
{
    const qint64 fromEnvironment = qEnvironmentVariableIntValue("BENCH_PATIENTS");
    return fromEnvironment > 0 ? fromEnvironment : fallback;
}

Fill generatedHospital(qint64 patients, const QDate &until)
{
    return [patients, until](hospitaldb::SqliteFolder &data) {
        std::fprintf(stderr, "generating %lld patients\n", patients);
        hospitaldb::generateHospitalData(data, hospitaldb::GenerateOptions {patients, 1, until});
    };
}

QString countedRows(qint64 rows)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(rows);
}

QStringList sample(const QString &folder, const QString &select)
{
    hospitaldb::SqliteFolder data(folder);
    const qint64 count = data.scalar(QStringLiteral("SELECT count(*) FROM (%1) AS s").arg(select));
    QStringList values;
    for (qint64 i = 1; i <= 8 && count > 0; ++i) {
        values << data.scalarText(QStringLiteral("%1 LIMIT 1 OFFSET %2").arg(select).arg(count * i / 9));
    }
    return values;
}

void addNumberedPatients(hospitaldb::SqliteFolder &data, qint64 patients)
{
    data.exec(countedRows(patients)
              + "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                "SELECT printf('%07d', i), 'LAST' || (i % 7919), 'FIRST' || (i % 613), 'M', "
                "CASE i % 2 WHEN 0 THEN 'F' ELSE 'M' END FROM n");
}

BenchData::BenchData(const char *environmentVariable, Fill fill, const QString &temporarySubfolder)
    : m_environmentVariable(environmentVariable)
    , m_fill(std::move(fill))
    , m_temporarySubfolder(temporarySubfolder)
{ }

BenchData::~BenchData() = default;

const QString &BenchData::folder()
{
    if (!m_folder.isEmpty()) {
        return m_folder;
    }
    m_folder = qEnvironmentVariable(m_environmentVariable);
    if (m_folder.isEmpty()) {
        m_temporary = std::make_unique<QTemporaryDir>();
        m_folder = m_temporarySubfolder.isEmpty() ? m_temporary->path() : m_temporary->filePath(m_temporarySubfolder);
    }
    if (!QFileInfo::exists(hospitaldb::databaseFile(m_folder, QStringLiteral("NUCLEAR")))) {
        std::fprintf(stderr, "filling %s\n", qPrintable(m_folder));
        hospitaldb::createDataFolder(m_folder);
        hospitaldb::SqliteFolder data(m_folder);
        m_fill(data);
    }
    return m_folder;
}

bool BenchData::adopt(std::unique_ptr<QTemporaryDir> &filled)
{
    if (!m_folder.isEmpty() || !qEnvironmentVariableIsEmpty(m_environmentVariable)) {
        return false;
    }
    m_temporary = std::move(filled);
    m_folder = m_temporary->path();
    return true;
}

} // namespace bench

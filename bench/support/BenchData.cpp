// The data folder a benchmark runs on: kept where an environment variable names one, otherwise temporary.
#include "bench/support/BenchData.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/demo/HospitalGenerator.h"
#include "hospitaldb/demo/SqliteFolder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace bench {

qint64 patientCount(qint64 fallback)
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so those
    // cases, like negative values, fall back.
    const qint64 fromEnvironment = qEnvironmentVariableIntValue("BENCH_PATIENTS");
    return fromEnvironment > 0 ? fromEnvironment : fallback;
}

Fill generatedHospital(qint64 patients, const QDate &until)
{
    // The lambda captures patients and until by value, so the fill can run later, when
    // BenchData::folder finds no database.
    return [patients, until](hospitaldb::SqliteFolder &data) {
        std::fprintf(stderr, "generating %lld patients\n", patients);
        hospitaldb::generateHospitalData(data, hospitaldb::GenerateOptions {patients, 1, until});
    };
}

QString countedRows(qint64 rows)
{
    // With rows 3, n holds i = 1, 2, 3. With rows below 1, n still holds the single row i = 1,
    // because the anchor SELECT 1 always runs.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(rows);
}

QStringList sample(const QString &folder, const QString &select)
{
    hospitaldb::SqliteFolder data(folder);
    // Rows are picked at offsets count*i/9 for i from 1 to 8; with 90 rows these are 10, 20, …,
    // 80. An empty query gives an empty list. Fewer than nine rows repeat offsets: 4 rows give 0,
    // 0, 1, 1, 2, 2, 3, 3.
    const qint64 count = data.scalar(QStringLiteral("SELECT count(*) FROM (%1) AS s").arg(select));
    QStringList values;
    for (qint64 i = 1; i <= 8 && count > 0; ++i) {
        values << data.scalarText(QStringLiteral("%1 LIMIT 1 OFFSET %2").arg(select).arg(count * i / 9));
    }
    return values;
}

void addNumberedPatients(hospitaldb::SqliteFolder &data, qint64 patients)
{
    // Patient i gets i zero-padded to seven digits (1 gives 0000001). Even numbers are F and odd
    // numbers M, and the names repeat with i's remainders.
    data.exec(countedRows(patients)
              + "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                "SELECT printf('%07d', i), 'LAST' || (i % 7919), 'FIRST' || (i % 613), 'M', "
                "CASE i % 2 WHEN 0 THEN 'F' ELSE 'M' END FROM n");
}

void addAdmissions(hospitaldb::SqliteFolder &data, qint64 patients)
{
    // Admission i gets IdNum 100000 + i in six digits and patient i's HospNum, so each patient
    // from 1 to `patients` has one admission.
    data.exec(countedRows(patients)
              + "INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, RoomID, DoctorID1) "
                "SELECT printf('%06d', 100000 + i), printf('%07d', i), "
                "datetime('2023-12-05', '+' || (i % 1096) || ' days'), 'W2' || (i % 40), '1004' FROM n");
}

// (The statements below are joined, not made with QString::arg, whose markers printf's "%03d" would be.)

void addRequestLines(hospitaldb::SqliteFolder &data, qint64 lines, qint64 patients)
{
    const QString patient = QString::number(patients);
    data.exec(countedRows(lines)
              + "INSERT INTO tbNucMaster (RequestNum, HospNum, IdNum, PatientType, ItemID, RevenueID, Quantity, "
                "Amount, RequestDocCode, RefNum, NurseRequestNum, UserID, TransDate, RequestStatus) "
                "SELECT i, printf('%07d', 1 + i % "
              + patient + "), printf('%06d', 100001 + i % " + patient
              + "), 'I', printf('%03d', 101 + i % 40), 'NU', 1, (1500 + i % 9000) * 1000000, '1004', "
                "'C' || (i / 2) || 'J', i, '1201', "
                "datetime('2023-12-05', '+' || (i % 1096) || ' days', '+' || (i % 36000) || ' seconds'), "
                "CASE WHEN i % 50 = 0 THEN 'R' ELSE 'W' END FROM n");
    // For each i, the bill line repeats the request line's patient, admission, RefNum, item and
    // amount.
    data.exec(countedRows(lines)
              + "INSERT INTO BILLING.tbPatientCharges (PatientType, IdNum, HospNum, TransDate, RefNum, ItemID, "
                "RevenueID, Quantity, Amount, UserID) "
                "SELECT 'I', printf('%06d', 100001 + i % "
              + patient + "), printf('%07d', 1 + i % " + patient
              + "), datetime('2023-12-05', '+' || (i % 1096) || ' days'), 'C' || (i / 2) || 'J', "
                "printf('%03d', 101 + i % 40), 'NU', 1, (1500 + i % 9000) * 1000000, '1201' FROM n");
}

void addLogBook(hospitaldb::SqliteFolder &data, qint64 lines, qint64 patients, int pharmacyEvery)
{
    const QString patient = QString::number(patients);
    // A pharmacy line, and one still waiting (one in ten of them).
    const QString pharmacy = pharmacyEvery > 0 ? "i % " + QString::number(pharmacyEvery) + " = 0" : QStringLiteral("0");
    // With pharmacyEvery 5, pharmacy lines are i % 5 = 0 and waiting ones i % 50 = 0. With 0,
    // pharmacy is the literal 0, so no line is pharmacy or waiting; std::max keeps the modulus in
    // the text from being 0.
    const QString waiting = "(" + pharmacy + " AND i % " + QString::number(10 * std::max(pharmacyEvery, 1)) + " = 0)";
    // The quantity is DECIMAL, stored in millionths: 1000000 is one.
    data.exec(countedRows(lines)
              + "INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RequestType, RevenueID, DeptID, "
                "ItemID, Quantity, Amount, DosageID, RequestNum, ReferenceNum, RecordStatus, UserID, RequestDate, "
                "ProcessDate) "
                "SELECT printf('%07d', 1 + i % "
              + patient + "), printf('%06d', 100001 + i % " + patient + "), 'I', CASE WHEN " + pharmacy
              + " THEN 'PH' ELSE '' END, CASE WHEN " + pharmacy + " THEN 'PH' ELSE 'NU' END, CASE WHEN " + pharmacy
              + " THEN 'NU' ELSE '' END, CASE WHEN " + pharmacy
              + " THEN printf('2%04d', 1 + i % 500) ELSE printf('%03d', 101 + i % 40) END, 1000000, CASE WHEN "
              + pharmacy + " THEN (100 + i % 900) ELSE (1500 + i % 9000) END * 1000000, CASE WHEN " + pharmacy
              + " THEN 'TID' ELSE '' END, i, 'C' || (i / 2) || 'J', CASE WHEN " + waiting
              + " THEN '' ELSE 'X' END, '1201', datetime('2023-12-05', '+' || (i % 1096) || ' days'), CASE WHEN "
              + pharmacy + " AND NOT " + waiting
              + " THEN datetime('2023-12-05', '+' || (i % 1097) || ' days') END FROM n");
}

// Only the pointer to the variable's name is kept, so that string must outlive the object. Nothing
// is chosen or filled until folder().
BenchData::BenchData(const char *environmentVariable, Fill fill, const QString &temporarySubfolder)
    : m_environmentVariable(environmentVariable)
    , m_fill(std::move(fill))
    , m_temporarySubfolder(temporarySubfolder)
{ }

BenchData::~BenchData() = default;

// The first call chooses the folder and fills it when needed; later calls return the cached path
// at once.
const QString &BenchData::folder()
{
    if (!m_folder.isEmpty()) {
        return m_folder;
    }
    m_folder = qEnvironmentVariable(m_environmentVariable);
    if (m_folder.isEmpty()) {
        // m_temporary owns the directory, so QTemporaryDir removes it when this object goes.
        m_temporary = std::make_unique<QTemporaryDir>();
        m_folder = m_temporarySubfolder.isEmpty() ? m_temporary->path() : m_temporary->filePath(m_temporarySubfolder);
    }
    // The folder is created and filled only when the NUCLEAR database file is missing, so a named
    // folder filled on an earlier run is reused as it is.
    if (!QFileInfo::exists(hospitaldb::databaseFile(m_folder, QStringLiteral("NUCLEAR")))) {
        std::fprintf(stderr, "filling %s\n", qPrintable(m_folder));
        hospitaldb::createDataFolder(m_folder);
        hospitaldb::SqliteFolder data(m_folder);
        m_fill(data);
    }
    return m_folder;
}

// Adoption is refused once folder() has chosen a folder or while the variable is set. On success,
// this object takes ownership and leaves `filled` null. The folder is the temporary root, not
// m_temporarySubfolder, and no fill runs.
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

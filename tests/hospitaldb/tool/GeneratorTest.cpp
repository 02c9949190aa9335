// The scale generator: reproducible by seed, numbering after what a folder holds, data that hangs together.
#include "FolderChecks.h"
#include "hospitaldb/DataFolder.h"
#include "hospitaldb/demo/DemoDepartment.h"
#include "hospitaldb/demo/HospitalGenerator.h"
#include "hospitaldb/demo/ReferenceData.h"
#include "hospitaldb/demo/SqliteFolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace hospitaldb;

namespace {

const QDate until(2024, 6, 30);

const char *const generatedTables[] = {
    "PATIENT_DATA.tbMaster",
    "PATIENT_DATA.tbPatient",
    "PATIENT_DATA.tbOutPatient",
    "PATIENT_DATA.tbCashPatient",
    "tbNucMaster",
    "tbNucResult",
    "tbNucRadioResult",
    "tbNucCashAssessment",
    "BILLING.tbPatientCharges",
    "BILLING.tbCashReceipt",
    "STATION.tbNurseCommunicationFile",
    "STATION.tbNurseLogBook",
    "INVENTORY.tbInvStockCard",
    "tbNucSlip",
};

// A fresh folder; its code tables come from the generator itself.
class GeneratedFolder
{
public:
    GeneratedFolder()
    {
        createDataFolder(m_dir.path());
        m_folder = std::make_unique<SqliteFolder>(m_dir.path());
    }
    SqliteFolder &operator*() { return *m_folder; }
    SqliteFolder *operator->() { return m_folder.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqliteFolder> m_folder;
};

GenerateCounts generate(SqliteFolder &folder, qint64 patients, quint64 seed)
{
    return generateHospitalData(folder, GenerateOptions {patients, seed, until});
}

} // namespace

TEST(GeneratorTest, TheSameSeedGivesTheSameRowsAndAnotherSeedOthers)
{
    GeneratedFolder first;
    GeneratedFolder second;
    GeneratedFolder other;
    const GenerateCounts counts = generate(*first, 300, 42);
    EXPECT_EQ(generate(*second, 300, 42), counts);
    generate(*other, 300, 43);

    for (const char *table : generatedTables) {
        const QString name = QLatin1String(table);
        const QStringList rows = dumpTable(*first, name);
        EXPECT_FALSE(rows.isEmpty()) << table;
        EXPECT_EQ(dumpTable(*second, name), rows) << table;
    }
    EXPECT_NE(dumpTable(*other, QStringLiteral("PATIENT_DATA.tbMaster")),
              dumpTable(*first, QStringLiteral("PATIENT_DATA.tbMaster")));
    EXPECT_NE(dumpTable(*other, QStringLiteral("tbNucMaster")), dumpTable(*first, QStringLiteral("tbNucMaster")));

    // What it reports is what it wrote.
    for (const auto &[table, rows] : counts) {
        if (table == QLatin1String("tbMaster")) {
            EXPECT_EQ(rows, 300);
            EXPECT_EQ(first->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbMaster")), 300);
        }
        if (table == QLatin1String("tbNucMaster")) {
            EXPECT_EQ(first->scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster")), rows);
            EXPECT_GT(rows, 600); // several request lines per patient
        }
    }
}

TEST(GeneratorTest, ContinuesAfterTheDemoNumbersAndLeavesTheCountersAhead)
{
    GeneratedFolder folder;
    loadReferenceData(*folder);
    loadDemoDepartment(*folder, Strength::Minimum);
    const QStringList demoRequests = dumpTable(*folder, QStringLiteral("tbNucMaster"));
    EXPECT_TRUE(counterProblems(*folder).isEmpty()) << qPrintable(counterProblems(*folder).join(QLatin1Char('\n')));

    generate(*folder, 400, 7);
    EXPECT_TRUE(counterProblems(*folder).isEmpty()) << qPrintable(counterProblems(*folder).join(QLatin1Char('\n')));
    EXPECT_EQ(dumpTable(*folder, QStringLiteral("tbNucMaster")).mid(0, demoRequests.size()), demoRequests);
    // The code tables were there already and were not loaded twice.
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")), 1);
    // A second run adds more without reusing a number (keys would refuse duplicates).
    generate(*folder, 100, 7);
    EXPECT_TRUE(counterProblems(*folder).isEmpty());
}

// Every index of the folder, as the statement that makes it.
QStringList indexes(SqliteFolder &folder)
{
    QStringList all;
    for (const QString &name : databaseNames()) {
        const QString schema = name == QLatin1String("NUCLEAR") ? QStringLiteral("main") : name;
        auto select = folder.prepare(
            QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")
                .arg(schema));
        while (select->step()) {
            all << schema + QLatin1Char(' ') + select->text(0);
        }
    }
    return all;
}

TEST(GeneratorTest, GeneratedRowsHangTogetherAndTheIndexesAreBack)
{
    GeneratedFolder folder;
    const QStringList before = indexes(*folder);
    generate(*folder, 500, 3);
    EXPECT_GT(before.size(), 50);
    EXPECT_EQ(indexes(*folder), before);
    const char *const orphanQueries[] = {
        // every admission, visit and request belongs to a known patient
        "SELECT COUNT(*) FROM PATIENT_DATA.tbPatient p LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
        "WHERE m.HospNum IS NULL",
        "SELECT COUNT(*) FROM PATIENT_DATA.tbOutPatient o LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum "
        "WHERE m.HospNum IS NULL",
        "SELECT COUNT(*) FROM tbNucMaster r WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IdNum = "
        "r.IdNum) "
        "AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IdNum = r.IdNum) "
        "AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbCashPatient WHERE HospNum = r.IdNum)",
        // exams requested are in the catalogue
        "SELECT COUNT(*) FROM tbNucMaster r WHERE r.RevenueID = 'NU' AND NOT EXISTS "
        "(SELECT 1 FROM BUILD_FILE.tbCoNucExam WHERE NucExamID = r.ItemID)",
        // a result exists exactly for the requests marked read
        "SELECT COUNT(*) FROM tbNucMaster r WHERE r.RequestStatus = 'W' AND NOT EXISTS "
        "(SELECT 1 FROM tbNucResult WHERE RequestNum = r.RequestNum) AND NOT EXISTS "
        "(SELECT 1 FROM tbNucRadioResult WHERE RequestNum = r.RequestNum)",
        "SELECT COUNT(*) FROM tbNucResult s JOIN tbNucMaster r ON r.RequestNum = s.RequestNum WHERE r.RequestStatus <> "
        "'W'",
        // every charged exam line is billed, and a cancelled one is reversed to nothing
        "SELECT COUNT(*) FROM tbNucMaster r WHERE r.RevenueID = 'NU' AND r.RefNum GLOB 'C*J' AND NOT EXISTS "
        "(SELECT 1 FROM BILLING.tbPatientCharges b WHERE b.RefNum = r.RefNum AND b.ItemID = r.ItemID AND b.Amount = "
        "r.Amount)",
        "SELECT COUNT(*) FROM (SELECT r.RequestNum FROM tbNucMaster r JOIN BILLING.tbPatientCharges b "
        "ON b.RefNum = r.RefNum AND b.ItemID = r.ItemID WHERE r.RequestStatus = 'R' GROUP BY r.RequestNum "
        "HAVING SUM(b.Amount) <> 0)",
        // cash requests carry a receipt that was issued
        "SELECT COUNT(*) FROM tbNucMaster r WHERE r.RefNum GLOB 'OR*' AND NOT EXISTS "
        "(SELECT 1 FROM BILLING.tbCashReceipt WHERE ORNumber = r.RefNum AND ItemID = r.ItemID)",
        // a case number is never given to two requests (a perfusion study's stands in both books)
        "SELECT COUNT(*) FROM (SELECT CaseNumber FROM (SELECT CaseNumber, RequestNum FROM tbNucLogBook UNION "
        "SELECT CaseNumber, RequestNum FROM STATION.tbNucLogBook) GROUP BY CaseNumber HAVING COUNT(*) > 1)",
    };
    for (const char *sql : orphanQueries) {
        EXPECT_EQ(folder->scalar(QLatin1String(sql)), 0) << sql;
    }
    EXPECT_GT(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL")), 0);
    EXPECT_GT(
        folder->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RecordStatus = ''")),
        0);
    EXPECT_EQ(folder->scalarText(QStringLiteral("SELECT MAX(TransDate) < '2024-07-01' FROM tbNucMaster")),
              QStringLiteral("1"));
}

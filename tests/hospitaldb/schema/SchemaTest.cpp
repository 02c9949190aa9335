// The data folder and its schema: every table the program and its procedures rely on, and the search indexes.
#include "core/ColumnWidths.h"
#include "hospitaldb/DataFolder.h"
#include "hospitaldb/demo/SqliteFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace hospitaldb;

namespace {

// Each test gets a freshly created data folder in its own temporary directory, with an
// `SqliteFolder` opened on it; `columns` and `plan` query that folder.
class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary directory could not be made, the test stops before anything is created.
        ASSERT_TRUE(m_dir.isValid());
        // The folder's files are created first, and only then is the `SqliteFolder` opened on the
        // same path.
        createDataFolder(m_dir.path());
        m_folder = std::make_unique<SqliteFolder>(m_dir.path());
    }

    // Column name (lower case) -> declared type (upper case) of a table; empty when the table is missing.
    QHash<QString, QString> columns(const QString &database, const QString &table)
    {
        QHash<QString, QString> result;
        auto info = m_folder->prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2)"));
        info->bind(1, table).bind(2, database == QLatin1String("NUCLEAR") ? QStringLiteral("main") : database);
        while (info->step()) {
            // Names are lowercased and types uppercased so lookups ignore the spelling's case. A
            // missing table yields no rows and so an empty hash.
            result.insert(info->text(0).toLower(), info->text(1).toUpper());
        }
        return result;
    }

    // Joins the detail column (index 3) of SQLite's EXPLAIN QUERY PLAN rows, one per line. Lines
    // look like `SEARCH … USING INDEX …` or `SCAN …`.
    QString plan(const QString &sql)
    {
        QString text;
        auto explain = m_folder->prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (explain->step()) {
            text += explain->text(3) + QLatin1Char('\n');
        }
        return text;
    }

    // Members are destroyed in reverse order, so `m_folder` closes before the temporary directory
    // holding its files is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<SqliteFolder> m_folder;
};

// One table the program expects, with the database it lives in and the columns it must have.
struct ExpectedTable
{
    const char *database;
    const char *table;
    // Space-separated and case-insensitive, since the columns are compared lowercased. A name
    // listed twice in different case, like `EmployeeID` and `Employeeid`, checks the same column
    // twice.
    const char *columns; // as the program and the procedures' callers spell them
};

// Every table the program reads or writes directly, and the tables behind the procedures.
// The per-workstation work tables (charge-slip buffer, rights dump, census) are TEMP tables of the engine.
const ExpectedTable expectedTables[] = {
    {"NUCLEAR", "tbNucSlip", "chargeslip requestnum"},
    {"NUCLEAR", "tbNucMaster",
     "requestnum nurserequestnum refNum ItemID RevenueID Quantity Amount requeststatus HospNum IdNum "
     "PatientType RequestDocCode UserID TransDate StatusBeforeResult"},
    {"NUCLEAR", "tbNucResult",
     "RequestNum Radiopharmaceutical dose Projections route conclusion Interpretation Height Weight "
     "casenumber clinicalhistory Remarks Left1 Left7 Right1 Right7 Scale PROTOCOL technique "
     "stressdetails stressimages restingimages quantitativedata fraction edv esv sv wallmotion "
     "Isotope ResultDate RevokeDate"},
    {"NUCLEAR", "tbNucRadioResult",
     "RequestNum Radiopharmaceutical dose Projections route Height Weight casenumber Calcitonin "
     "AntiTG TG AntiTPO TSH FreeT4 FreeT3 T4 T3 Progesterone Cortisol DHEA HGH HLH HFSH AFP "
     "BHCG PSA Osteocalcin CPeptide SHBG Insulin CalcitoninNormal InsulinNormal Technologist"},
    {"NUCLEAR", "tbNucResultRadio", "RequestNum Radiopharmaceutical dose Projections route casenumber Height Weight"},
    {"NUCLEAR", "tbNucLogBook", "CaseNumber Status RequestNum"},
    {"NUCLEAR", "tbNucPackage", "Code Description Status"},
    {"NUCLEAR", "tbNucCashAssessment",
     "AssessmentNum RequestNum HospNum IdNum PatientName TransDate ItemID Amount Quantity "
     "RevenueID DoctorID UserID RecordStatus ORNumber"},
    {"NUCLEAR", "tbNucDischargeClearance", "IdNum ClearDate UserID ClearRemarks"},
    {"NUCLEAR", "tbNucPrepaidRequest", "RevenueID RefNum IdNum HospNum ItemID PrintStatus"},
    {"NUCLEAR", "tbNuclearUserSettings", "ItemID Description Status"},
    {"NUCLEAR", "tbNuclearUserRights", "EmployeeID EmployeeRights"},
    {"PATIENT_DATA", "tbHospitalInfo", "Company Address1 Title TinNo OPDPassword"},
    {"PATIENT_DATA", "tbLastWalkInNum", "lastopd transnum"},
    {"PATIENT_DATA", "tbCashPatient",
     "hospnum LastName FirstName MiddleName BirthDate Age Sex Civilstatusid HouseStreet "
     "Barangay ZipCode"},
    {"PATIENT_DATA", "tbPatient",
     "idnum Latecharges HospNum AdmDate DcrDate BillingDate RoomID DoctorID1 AccountNum Company"},
    {"PATIENT_DATA", "tbOutPatient",
     "IDNum Latecharges OPDStatus HospNum AdmDate DcrDate BillingDate InvoiceNumber AccountNum "
     "Company doctorid1"},
    {"PATIENT_DATA", "tbPatient2", "IdNum OkeyNU Askcashbasis OkeyPH"},
    {"PATIENT_DATA", "tbMaster",
     "HospNum LastName FirstName MiddleName Sex BirthDate CivilStatusID HouseStreet Barangay ZipCode "
     "BloodType"},
    {"BILLING", "tbAssessmentNum", "assessmentnum RequestNum"},
    {"BILLING", "tbPatientCharges",
     "PatientType IdNum TransDate RefNum ItemID Amount RevenueID UserID Quantity HospNum"},
    {"BILLING", "tbCashReceipt", "ORNumber PatientName TransDate Amount UserID DoctorID AssessmentNum ItemID"},
    {"BILLING", "tbPatientDeposit", "ORNumber HospNum IdNum Amount TransDate"},
    {"BUILD_FILE", "tbCoNucExam",
     "NucExamID NucExam NucSectionID RateA RateB RateC RateD RateE RateH Outpatient Fixrate Status "
     "common FormType MedicareType"},
    {"BUILD_FILE", "tbcoRoom", "roomid RoomClassID"},
    {"BUILD_FILE", "tbCoAddress", "Zipcode Town Province"},
    {"BUILD_FILE", "tbCoDoctor", "DoctorID LastName FirstName MiddleName"},
    {"BUILD_FILE", "tbCoRevenueCode", "RevenueID Revenue WithItems SearchInventory LocationID InvCode"},
    {"BUILD_FILE", "tbAuditLog", "EmployeeID ModuleName Action TransDate"},
    {"STATION", "tbNurseCommunicationFile",
     "IdNum RequestNum Revenueid ReferenceNum RecordStatus HospNum ItemID RequestDate "
     "UserID Remarks Classification RoomID"},
    {"STATION", "tbNurseLogBook",
     "IdNum RequestNum Revenueid ReferenceNum RecordStatus resultdate resultby processby "
     "processdate"},
    {"STATION", "tbNucLogBook", "CaseNumber Status"},
    {"STATION", "tbDischargeNotice", "IdNum NoticeDate OrderedDate DischargeNurse Remarks"},
    {"STATION", "tbAdmPackage", "PackageID Description GrossAmount"},
    {"STATION", "tbAdmPackageItem", "PackageID ItemID RevenueID Description Quantity Amount LocationID Flag"},
    {"STATION", "tbAdmPackageUnused", "IdNum PackageID ItemID RevenueID Quantity UnitPrice LocationID UserID RefNum"},
    {"PASSWORD", "tbPasswordMain", "EmployeeID Employeeid BirthDate Name DeptCode Position PasswordHash"},
    {"LABORATORY", "tbLabCancelBilled", "IdNum"},
    {"INVENTORY", "tbInvMaster", "ItemID ItemName SellingPriceIn"},
    {"INVENTORY", "tbInvStockCard", "LocationID ItemID IdNum TransDate RefNum Quantity Amount"},
};

} // namespace

// Creating a folder makes one file per database, and a second creation on the same path throws
// instead of overwriting.
TEST(DataFolderTest, CreatesOneFilePerDatabaseAndRefusesToOverwrite)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    createDataFolder(folder);
    // Each name from `databaseNames()` must have its file, found through `databaseFile`.
    for (const QString &name : databaseNames()) {
        EXPECT_TRUE(QFile::exists(databaseFile(folder, name))) << qPrintable(name);
    }
    EXPECT_EQ(databaseNames().first(), QStringLiteral("NUCLEAR"));
    // The list holds 10 databases and starts with NUCLEAR.
    EXPECT_EQ(databaseNames().size(), 10);

    // The second call must throw a `std::runtime_error` whose message names `NUCLEAR.sqlite`.
    try {
        createDataFolder(folder);
        FAIL() << "a second creation must fail";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("NUCLEAR.sqlite")), -1) << e.what();
    }
}

TEST(DataFolderTest, AFailedCreationLeavesNoFilesBehind)
{
    QTemporaryDir dir;
    // A directory where BILLING's journal should go makes its creation fail after two files were made.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("BILLING.sqlite-journal")));
    // The failure must throw, and its message must name `BILLING.sqlite`.
    try {
        createDataFolder(dir.path());
        FAIL() << "creation must fail";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("BILLING.sqlite")), -1) << e.what();
    }
    // After the failure, no database file may remain, including those made before BILLING failed.
    for (const QString &name : databaseNames()) {
        EXPECT_FALSE(QFile::exists(databaseFile(dir.path(), name))) << qPrintable(name);
    }
}

TEST(DataFolderTest, DefaultFolderFollowsTheEnvironment)
{
    // `VINTREL_DATA`, when set, is returned as the folder unchanged.
    qputenv("VINTREL_DATA", "/tmp/somewhere");
    EXPECT_EQ(defaultDataFolder(), QStringLiteral("/tmp/somewhere"));
    // Once it is unset, the default must end in `vintrel/hospital`. The variable stays unset for
    // any test that runs later in the process.
    qunsetenv("VINTREL_DATA");
    EXPECT_TRUE(defaultDataFolder().endsWith(QStringLiteral("vintrel/hospital")));
}

// Checks every entry of `expectedTables` against the columns the created folder really declares.
TEST_F(SchemaTest, EveryTableHasTheColumnsItsReadersName)
{
    for (const ExpectedTable &expected : expectedTables) {
        const auto found = columns(QLatin1String(expected.database), QLatin1String(expected.table));
        // A missing table stops the test at once instead of reporting each of its columns as
        // missing.
        ASSERT_FALSE(found.isEmpty()) << expected.database << ".." << expected.table << " is missing";
        for (const QString &column :
             QString::fromLatin1(expected.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Each failure names the database, table and column, for example
            // `NUCLEAR..tbNucSlip.chargeslip`.
            EXPECT_TRUE(found.contains(column.toLower()))
                << expected.database << ".." << expected.table << "." << qPrintable(column);
        }
    }
}

// Money columns must be declared DECIMAL, dates DATETIME, flags BIT, counters and ids INTEGER, and
// the password fields TEXT.
TEST_F(SchemaTest, DeclaredTypesGiveMoneyDatesAndFlagsTheirStoredForm)
{
    struct Case
    {
        const char *database, *table, *column, *type;
    };
    const Case cases[] = {
        {"BUILD_FILE", "tbCoNucExam", "RateA", "DECIMAL"},
        {"BUILD_FILE", "tbCoNucExam", "RateH", "DECIMAL"},
        {"NUCLEAR", "tbNucMaster", "Amount", "DECIMAL"},
        {"BILLING", "tbPatientCharges", "Amount", "DECIMAL"},
        {"BILLING", "tbCashReceipt", "Amount", "DECIMAL"},
        {"INVENTORY", "tbInvMaster", "SellingPriceIn", "DECIMAL"},
        {"NUCLEAR", "tbNucMaster", "TransDate", "DATETIME"},
        {"PATIENT_DATA", "tbPatient", "AdmDate", "DATETIME"},
        {"PATIENT_DATA", "tbCashPatient", "BirthDate", "DATETIME"},
        {"PASSWORD", "tbPasswordMain", "BirthDate", "DATETIME"},
        {"PATIENT_DATA", "tbPatient", "LateCharges", "BIT"},
        {"PATIENT_DATA", "tbPatient2", "OkeyNU", "BIT"},
        {"NUCLEAR", "tbNucPackage", "Status", "BIT"},
        {"BUILD_FILE", "tbCoRevenueCode", "SearchInventory", "BIT"},
        {"NUCLEAR", "tbNucSlip", "ChargeSlip", "INTEGER"},
        {"PATIENT_DATA", "tbCashPatient", "CivilStatusID", "INTEGER"},
        {"PATIENT_DATA", "tbHospitalInfo", "OPDPassword", "TEXT"},
        {"PASSWORD", "tbPasswordMain", "PasswordHash", "TEXT"},
    };
    for (const Case &c : cases) {
        // `value()` gives an empty string for a missing column, so a column absent from the table
        // fails as a mismatch against the expected type.
        EXPECT_EQ(
            columns(QLatin1String(c.database), QLatin1String(c.table)).value(QString::fromLatin1(c.column).toLower()),
            QLatin1String(c.type))
            << c.database << ".." << c.table << "." << c.column;
    }
}

// Counter tables must start with exactly one row, and the active rights settings must be in place.
TEST_F(SchemaTest, CountersStartWithOneRowAndTheAccessItemsAreThere)
{
    EXPECT_EQ(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucSlip")), 1);
    // Checks both counters in one value: with ChargeSlip 1 and RequestNum 1 this gives 1 × 10 + 1
    // = 11.
    EXPECT_EQ(m_folder->scalar(QStringLiteral("SELECT ChargeSlip * 10 + RequestNum FROM tbNucSlip")), 11);
    EXPECT_EQ(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbLastWalkInNum")), 1);
    // The walk-in counter starts at text `W0`.
    EXPECT_EQ(m_folder->scalarText(QStringLiteral("SELECT LastOPD FROM PATIENT_DATA.tbLastWalkInNum")),
              QStringLiteral("W0"));
    EXPECT_EQ(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbAssessmentNum")), 1);
    // Rights ids 1 to 18 guard the side-bar, menu and cancellation functions.
    EXPECT_EQ(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM tbNuclearUserSettings WHERE Status = 'A' "
                                              "AND CAST(ItemID AS INTEGER) BETWEEN 1 AND 18")),
              18);
}

// Every search the program runs, whether by name prefix, number, date range or open visit, must be
// answered through an index.
TEST_F(SchemaTest, SearchPathsUseAnIndex)
{
    const char *lookups[] = {
        // names by prefix
        "SELECT * FROM PATIENT_DATA.tbMaster WHERE LastName LIKE 'DELA%'",
        "SELECT * FROM PATIENT_DATA.tbMaster WHERE LastName = 'SANTOS' AND FirstName LIKE 'MA%'",
        "SELECT * FROM PATIENT_DATA.tbMaster WHERE FirstName LIKE 'JOSE%'",
        "SELECT * FROM PATIENT_DATA.tbCashPatient WHERE LastName LIKE 'RAM%'",
        "SELECT * FROM BUILD_FILE.tbCoNucExam WHERE NucExam LIKE 'BONE%'",
        "SELECT * FROM BUILD_FILE.tbCoDoctor WHERE LastName LIKE 'VILL%'",
        "SELECT * FROM tbNucCashAssessment WHERE PatientName LIKE 'RAMIREZ%'",
        "SELECT * FROM BILLING.tbCashReceipt WHERE PatientName LIKE 'RAMIREZ%'",
        "SELECT * FROM PASSWORD.tbPasswordMain WHERE Name LIKE 'SANTOS%'",
        "SELECT * FROM INVENTORY.tbInvMaster WHERE ItemName LIKE 'FURO%'",
        // numbers
        "SELECT * FROM PATIENT_DATA.tbMaster WHERE HospNum = '0000101'",
        "SELECT * FROM PATIENT_DATA.tbPatient WHERE HospNum = '0000101'",
        "SELECT * FROM PATIENT_DATA.tbPatient WHERE IdNum = '100101'",
        "SELECT * FROM PATIENT_DATA.tbOutPatient WHERE HospNum = '0000101'",
        "SELECT * FROM PATIENT_DATA.tbPatient2 WHERE IdNum = '100101'",
        "SELECT * FROM PATIENT_DATA.tbCashPatient WHERE HospNum = 'W1001'",
        "SELECT * FROM tbNucMaster WHERE RequestNum = '12'",
        "SELECT * FROM tbNucMaster WHERE RefNum = 'C1001J'",
        "SELECT * FROM tbNucMaster WHERE IdNum = '100101'",
        "SELECT * FROM tbNucMaster WHERE HospNum = '0000101'",
        "SELECT * FROM tbNucMaster WHERE NurseRequestNum = 'WR-000101'",
        "SELECT * FROM tbNucResult WHERE RequestNum = '12'",
        "SELECT * FROM tbNucLogBook WHERE CaseNumber = 'NM-1' AND Status <> 'R'",
        "SELECT * FROM STATION.tbNucLogBook WHERE CaseNumber = 'NM-1' AND Status <> 'R'",
        "SELECT * FROM tbNucCashAssessment WHERE AssessmentNum = 'NU1'",
        "SELECT * FROM BILLING.tbPatientCharges WHERE IdNum = '100101'",
        "SELECT * FROM BILLING.tbPatientCharges WHERE RefNum = 'C1001J'",
        "SELECT * FROM BILLING.tbCashReceipt WHERE ORNumber = 'OR0012345'",
        "SELECT * FROM STATION.tbNurseCommunicationFile WHERE IdNum = '100102' AND RequestNum = 'WR-000102'",
        "SELECT * FROM STATION.tbNurseCommunicationFile WHERE ReferenceNum = 'C1003J'",
        "SELECT * FROM STATION.tbNurseCommunicationFile WHERE RevenueID = 'NU' AND RecordStatus = ''",
        "SELECT * FROM STATION.tbNurseLogBook WHERE IdNum = '100102' AND ItemID = '102' AND RequestType = 'PH'",
        "SELECT * FROM INVENTORY.tbInvStockCard WHERE RefNum = 'C1001J'",
        // dates that lists and reports filter by
        "SELECT * FROM tbNucMaster WHERE TransDate BETWEEN '2024-01-01' AND '2024-01-31 23:59:59'",
        "SELECT * FROM BILLING.tbPatientCharges WHERE TransDate >= '2024-01-01'",
        "SELECT * FROM BILLING.tbCashReceipt WHERE TransDate >= '2024-01-01'",
        "SELECT * FROM tbNucCashAssessment WHERE TransDate >= '2024-01-01'",
        "SELECT * FROM PATIENT_DATA.tbPatient WHERE AdmDate >= '2024-01-01'",
        "SELECT * FROM PATIENT_DATA.tbOutPatient WHERE AdmDate >= '2024-01-01'",
        // patients still in the house, visits still open
        "SELECT * FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL",
        "SELECT * FROM PATIENT_DATA.tbOutPatient WHERE DcrDate IS NULL",
    };
    // Each lookup's plan is fetched on its own and judged by its text.
    for (const char *sql : lookups) {
        const QString text = plan(QLatin1String(sql));
        // A plan passes only if some line says USING and no line says SCAN, so a query that uses
        // one index but still scans a table fails. The message shows the whole plan.
        EXPECT_TRUE(text.contains(QLatin1String("USING")) && !text.contains(QLatin1String("SCAN"))) << sql << "\n"
                                                                                                    << qPrintable(text);
    }
}

// Two lines of one request, one with amount 0 and one without, test how text keys, amounts and
// unset statuses compare.
TEST_F(SchemaTest, TextKeysMatchWithoutCaseAndZeroAmountsCompareAsNumbers)
{
    m_folder->exec(QStringLiteral(
        "INSERT INTO tbNucMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, RefNum, TransDate) VALUES "
        "(1, 'W1001', 'W1001', '101', 'NU', 0, 'C1J', '2024-01-02 10:00:00'), "
        "(2, 'W1001', 'W1001', '102', 'NU', 1500000000, 'C1J', '2024-01-02 10:00:00')"));
    // The server's collation ignores case, and a line of amount 0 is left out by "Amount <> '0.0'".
    EXPECT_EQ(
        m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE IdNum = 'w1001' AND refNum = 'c1j'")),
        2);
    // DECIMAL gives the column numeric affinity, so SQLite turns the text `'0.0'` into the number
    // 0.0, which equals the stored 0. Only the second row then differs, giving 1.
    EXPECT_EQ(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE Amount <> '0.0'")), 1);
    // Request numbers sent as text find their integer key.
    EXPECT_EQ(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE requestnum = '2'")), 1);
    // A status column left unset is '' (not null), so "<> 'R'" keeps the row.
    EXPECT_EQ(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE RequestStatus <> 'R'")), 2);
}

// Each width listed in `ColumnWidths::All` must match the width declared on its column.
TEST_F(SchemaTest, TextColumnsDeclareTheWidthsThatLimitTheProgramsBoxes)
{
    for (const ColumnWidth &column : ColumnWidths::All) {
        // Entries are spelled `DATABASE..table`, so splitting on `..` must give exactly two parts,
        // or the test stops.
        const QStringList parts = QString::fromLatin1(column.table).split(QStringLiteral(".."));
        ASSERT_EQ(parts.size(), 2) << column.table;
        // The declared type must be exactly `VARCHAR(width)`: a width of 50 must read
        // `VARCHAR(50)`, in upper case as `columns` returns it.
        EXPECT_EQ(columns(parts[0], parts[1]).value(QString::fromLatin1(column.column).toLower()),
                  QStringLiteral("VARCHAR(%1)").arg(column.width))
            << column.table << "." << column.column;
    }
}

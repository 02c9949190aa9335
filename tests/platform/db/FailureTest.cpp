// Failures a user can act on: each engine error class becomes a sentence naming the database and what
// to do (the engine's text kept apart as the detail), a wait for another workstation's lock reported to the
// observer and given up on, and a damaged database stopping all writing for the run.
#include "hospitaldb/DataFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionCore.h"
#include "platform/db/DbError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Transaction.h"
#include "support/TestDataFolder.h"

#include <QFile>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using Class = db::DbError::Class;
using ::testing::HasSubstr;

// Catches the DbError fn throws (a failure of the test when none).
template<class F> db::DbError failureOf(F &&fn)
{
    try {
        fn();
    } catch (const db::DbError &error) {
        return error;
    }
    ADD_FAILURE() << "no DbError was thrown";
    return db::DbError(0, QString());
}

TEST(FailureSentence, EachClassNamesTheDatabaseAndSaysWhatToDoWithoutTheEngineText)
{
    const QString file = QStringLiteral("/data/hospital/BILLING.sqlite");
    const struct
    {
        Class errorClass;
        const char *engineText;
        const char *says;
    } cases[] = {
        {Class::Damaged, "database disk image is malformed", "is damaged. Nothing more can be saved"},
        {Class::ReadOnly, "attempt to write a readonly database", "can be read but not changed"},
        {Class::DiskFull, "database or disk is full", "is full or cannot be written. Nothing was saved"},
        {Class::MissingObject, "no such table: BILLING.tbCharge", "lacks a table or column this program needs"},
        {Class::Busy, "database is locked", "your entries are kept"},
        {Class::ConnectionLost, "server closed the connection unexpectedly", "was lost"},
        {Class::CannotReach, "unable to open database file", "cannot be reached"},
        {Class::AccessDenied, "permission denied for table tbnucmaster", "refused this program access"},
        {Class::MissingDatabase, "schema \"billing\" does not exist", "is missing"},
        {Class::Constraint, "UNIQUE constraint failed: tbX.RefNum", "refused the change"},
        {Class::Conversion, "invalid input syntax for type integer: \"abc\"", "could not take a value"},
        {Class::Statement, "near \"SELEC\": syntax error", "a fault of the program"},
        {Class::General, "SQL logic error", "could not carry out this step"},
    };
    for (const auto &c : cases) {
        const QString engineText = QString::fromUtf8(c.engineText);
        const db::DbError error(hospitaldb::EngineError(1, engineText, c.errorClass), file);
        EXPECT_THAT(error.message().toStdString(), HasSubstr(c.says)) << c.engineText;
        EXPECT_THAT(error.message().toStdString(), HasSubstr(file.toStdString())) << c.engineText;
        EXPECT_FALSE(error.message().contains(engineText)) << c.engineText;
        EXPECT_FALSE(error.message().contains(QStringLiteral("Detail"))) << c.engineText;
        EXPECT_EQ(error.detail(), engineText);
        EXPECT_EQ(error.errorClass(), c.errorClass);
        // Where no database is known the sentence still reads.
        const QString unnamed = db::DbError(hospitaldb::EngineError(1, engineText, c.errorClass)).message();
        EXPECT_TRUE(unnamed.contains(QStringLiteral("the hospital database"), Qt::CaseInsensitive)) << c.engineText;
        EXPECT_TRUE(unnamed.at(0).isUpper()) << c.engineText;
    }
    // A failure the server session worded itself is told in its words; the engine's stay the detail.
    const db::DbError worded(
        hospitaldb::EngineError::worded(50000, QStringLiteral("The database server's certificate was refused."),
                                        Class::AccessDenied, QStringLiteral("SSL error: certificate verify failed")));
    EXPECT_EQ(worded.message(), QStringLiteral("The database server's certificate was refused."));
    EXPECT_EQ(worded.detail(), QStringLiteral("SSL error: certificate verify failed"));
}

class FailureTest : public ::testing::Test
{
protected:
    ~FailureTest() override
    {
        db::LockWaitObserver::install(nullptr);
        db::ConnectionCore::resumeWriting();
    }
    db::Connection &db() { return folder.connection(); }

    TestDataFolder folder;
};

// Records the waits and gives up after a few hundred milliseconds, as a user pressing Cancel.
class GivingUp : public db::LockWaitObserver
{
public:
    bool waiting(int waitedMs) override
    {
        if (longest == 0 && whileWaiting) {
            whileWaiting();
        }
        longest = std::max(longest, waitedMs);
        return waitedMs < 300;
    }
    void ended() override { ++ends; }

    int longest = 0;
    int ends = 0;
    std::function<void()> whileWaiting; // run at the first call
};

TEST_F(FailureTest, AWaitForAnotherWorkstationsLockIsObservedAndGivenUpLeavingNothing)
{
    GivingUp observer;
    db::LockWaitObserver::install(&observer);
    const auto drawAndAdvance = [&] {
        db::Transaction transaction(db());
        db().open(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")).field(0);
        db().execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1"));
        transaction.commit();
    };
    // A workstation that has saved before.
    drawAndAdvance();
    db::Connection other(folder.path());
    other.beginTrans();
    // The other workstation holds the counter row (on a data folder: the write lock) in a save.
    other.execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1"));
    QString connections;
    QString waiters;
    if (TestDataFolder::onServer()) {
        // A waiting workstation holds one connection beyond its own only while its statement is
        // unanswered, to ask the server whether it waits for a lock: here the two workstations', the
        // fixture helper's and that question's.
        observer.whileWaiting = [&] {
            connections
                = folder
                      .scalar(QStringLiteral("SELECT string_agg(application_name, ',' ORDER BY application_name) "
                                             "FROM pg_stat_activity WHERE datname = current_database()"))
                      .toString();
            // It waits for the counter holding no snapshot, which would keep every version of the counter
            // row written meanwhile for all to read through. (A connection's first look at a table may
            // read the catalogue under a snapshot; this one has saved before.)
            waiters = folder
                          .scalar(QStringLiteral("SELECT string_agg(wait_event || ' ' || (backend_xmin IS NULL), ',') "
                                                 "FROM pg_stat_activity WHERE datname = current_database() "
                                                 "AND wait_event_type = 'Lock'"))
                          .toString();
        };
    }

    const db::DbError error = failureOf(drawAndAdvance);
    EXPECT_EQ(error.errorClass(), Class::Busy);
    EXPECT_THAT(error.message().toStdString(), HasSubstr("Another workstation held the hospital database"));
    EXPECT_GE(observer.longest, 300);
    EXPECT_EQ(observer.ends, 1);
    EXPECT_FALSE(db().inTransaction());
    if (TestDataFolder::onServer()) {
        EXPECT_EQ(connections, QStringLiteral("vintrel,vintrel,vintrel,vintrel lock question"));
        EXPECT_EQ(waiters, QStringLiteral("relation true"));
        // The server in words; its connection string goes to the error output only.
        EXPECT_THAT(error.message().toStdString(),
                    HasSubstr("Another workstation held the hospital database server longer than this one waited."));
        EXPECT_EQ(error.database(), QStringLiteral("the server \"%1\"").arg(folder.path()));
    }

    // Once the other workstation is done, the same save goes through without waiting.
    other.rollbackTrans();
    const Value before = folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip"));
    {
        db::Transaction transaction(db());
        db().execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1"));
        transaction.commit();
    }
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(before.toInteger() + 1));
    EXPECT_EQ(observer.ends, 1);
}

TEST_F(FailureTest, AMissingTableNamesItsDatabase)
{
    const db::DbError error = failureOf([&] { db().execute(QStringLiteral("SELECT * FROM BILLING..tbNoSuchTable")); });
    EXPECT_EQ(error.errorClass(), Class::MissingObject);
    EXPECT_THAT(error.message().toStdString(), HasSubstr("lacks a table or column"));
    // The engine's own words are the detail, for the error output, never the message.
    EXPECT_FALSE(error.detail().isEmpty());
    EXPECT_FALSE(error.message().contains(QStringLiteral("tbNoSuchTable"), Qt::CaseInsensitive))
        << error.message().toStdString();
    if (!TestDataFolder::onServer()) {
        EXPECT_EQ(error.database(), hospitaldb::databaseFile(folder.path(), QStringLiteral("BILLING")));
    }
}

// A write a key or not-null rule refuses names the database of the table that refused, wherever the
// table lives, also when another database holds a table of the same name.
TEST_F(FailureTest, ARefusedWriteNamesTheDatabaseOfTheTableThatRefused)
{
    const struct
    {
        const char *database;
        const char *write;
    } cases[] = {
        {"STATION", "INSERT INTO STATION..tbNurseLogBook (HospNum) VALUES ('0000115')"},
        {"BILLING", "INSERT INTO BILLING..tbPatientCharges (PatientType) VALUES ('I')"},
        {"INVENTORY", "INSERT INTO INVENTORY..tbInvStock (ItemID) VALUES ('PH100')"},
        // The case-number log stands in NUCLEAR and in STATION alike.
        {"STATION", "INSERT INTO STATION..tbNucLogBook (CaseNumber, Status) VALUES ('26-0001', '')"},
        {"NUCLEAR", "INSERT INTO tbNucLogBook (CaseNumber, Status) VALUES ('26-0001', '')"},
        {"NUCLEAR", "UPDATE tbNucLogBook SET CaseNumber = NULL"},
    };
    db().execute(QStringLiteral("INSERT INTO STATION..tbNucLogBook (CaseNumber, Status) VALUES ('26-0001', '')"));
    db().execute(QStringLiteral("INSERT INTO tbNucLogBook (CaseNumber, Status) VALUES ('26-0001', '')"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.write);
        const db::DbError error = failureOf([&] { db().execute(QString::fromLatin1(c.write)); });
        EXPECT_EQ(error.errorClass(), Class::Constraint);
        const QString database = QString::fromLatin1(c.database);
        const QString named = TestDataFolder::onServer() ? database + QStringLiteral(" on ")
                                                         : hospitaldb::databaseFile(folder.path(), database);
        if (TestDataFolder::onServer()) {
            EXPECT_TRUE(error.database().startsWith(named)) << error.database().toStdString();
        } else {
            EXPECT_EQ(error.database(), named);
        }
        EXPECT_THAT(error.message().toStdString(), HasSubstr(named.toStdString()));
    }
}

// A NUL in a text never cuts it short: the data folder keeps the text whole, the server (which takes
// texts as C strings) refuses it, saying so, and writes nothing. Either way the engine's words stay out
// of the message.
TEST_F(FailureTest, ATextHoldingANulIsKeptWholeOrRefusedNeverCut)
{
    // The length comes from the text itself: a count past its end would read whatever follows it.
    static constexpr char16_t text[] = u"ON METHIMAZOLE\u0000 AND LUGOL";
    const QString remarks = QString::fromUtf16(text, qsizetype(std::size(text)) - 1);
    ASSERT_EQ(remarks.size(), 25);
    ASSERT_EQ(remarks.at(14), QChar(u'\0'));
    const auto write = [&] {
        db().execute(QStringLiteral("INSERT INTO STATION..tbDischargeNotice (IdNum, NoticeDate, Remarks) "
                                    "VALUES ('100102', '2026-12-05 09:30:00', ?)"),
                     {remarks});
    };
    if (TestDataFolder::onServer()) {
        const db::DbError error = failureOf(write);
        EXPECT_EQ(error.errorClass(), Class::Conversion);
        EXPECT_THAT(error.message().toStdString(), HasSubstr("holds a NUL character"));
        EXPECT_THAT(error.message().toStdString(), HasSubstr("Nothing of this step was saved"));
        EXPECT_EQ(folder.count(QStringLiteral("STATION..tbDischargeNotice")), 0);
    } else {
        write();
        EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Remarks FROM STATION..tbDischargeNotice")).toString(), remarks);
    }
}

TEST_F(FailureTest, AFullDatabaseSaysSoAndNamesTheFolder)
{
    if (TestDataFolder::onServer()) {
        GTEST_SKIP() << "a full disk cannot be made on the test server";
    }
    // The file may not grow past its present size: the engine answers as for a full disk.
    const qint64 pages = db().execute(QStringLiteral("PRAGMA BILLING.page_count")).field(0).toInteger();
    db().execute(QStringLiteral("PRAGMA BILLING.max_page_count = %1").arg(pages));
    const db::DbError error = failureOf([&] {
        db().execute(QStringLiteral("CREATE TABLE BILLING..zzFill (Text TEXT)"));
        for (int i = 0; i < 100; ++i) {
            db().execute(QStringLiteral("INSERT INTO BILLING..zzFill (Text) VALUES (?)"),
                         {QString(4000, QLatin1Char('x'))});
        }
    });
    EXPECT_EQ(error.errorClass(), Class::DiskFull);
    EXPECT_THAT(error.message().toStdString(), HasSubstr(folder.path().toStdString()));
    EXPECT_EQ(error.detail(), QStringLiteral("database or disk is full"));
}

TEST_F(FailureTest, ADamagedDatabaseFileIsNamedAndStopsAllWritingForTheRun)
{
    if (TestDataFolder::onServer()) {
        GTEST_SKIP() << "damaging a server's files is the server's administrator's matter";
    }
    const QString station = hospitaldb::databaseFile(folder.path(), QStringLiteral("STATION"));
    {
        QFile file(station);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(100, 'x'));
    }
    // Found at start-up: a workstation opening the folder is told which file.
    const db::DbError error = failureOf([&] { db::Connection opening(folder.path()); });
    EXPECT_EQ(error.errorClass(), Class::Damaged);
    EXPECT_EQ(error.database(), station);
    EXPECT_THAT(error.message().toStdString(), HasSubstr(station.toStdString() + " is damaged"));
    EXPECT_THAT(error.message().toStdString(), HasSubstr("vintrel-db check"));

    // From then on nothing is written on any connection, with the same message; reading goes on.
    const db::DbError refused = failureOf([&] { db::Transaction transaction(db()); });
    EXPECT_EQ(refused.message(), error.message());
    const db::DbError statement
        = failureOf([&] { db().execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = 5")); });
    EXPECT_EQ(statement.message(), error.message());
    EXPECT_NO_THROW(db().execute(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")));
}

} // namespace

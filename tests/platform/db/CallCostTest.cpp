// The connection's fixed cost per call without changing what a call does: statements kept prepared
// per session come back with fresh bindings and follow schema changes, and a procedure that writes only
// the connection's work tables takes no write lock.
#include "hospitaldb/SqlText.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Transaction.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(WriteTarget, TheOneTableAPlainWriteNames)
{
    const struct
    {
        const char *statement;
        const char *target;
    } cases[] = {
        {"DELETE FROM tbCensus", "tbCensus"},
        {"INSERT INTO tbCensus (A, B) SELECT x, y FROM PATIENT_DATA.tbPatient", "tbCensus"},
        {"INSERT OR REPLACE INTO tbNucChargeSlip (LineNo) VALUES (1)", "tbNucChargeSlip"},
        {"UPDATE tbCensus SET A = (SELECT 1)", "tbCensus"},
        {"INSERT INTO BILLING.tbCharge (A) VALUES (1)", ""}, // qualified: not a work table's bare name
        {"INSERT INTO tbCensus SELECT * FROM x; DELETE FROM tbPatient", ""}, // a second write
        {"SELECT 1", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hospitaldb::sqlWriteTarget(QString::fromUtf8(c.statement)), QString::fromUtf8(c.target))
            << c.statement;
    }
}

TEST(TransactionControl, TheFirstWordsDecide)
{
    const struct
    {
        const char *statement;
        bool control;
    } cases[] = {
        {"BEGIN", true},
        {"  begin immediate", true},
        {"-- a comment first\n\tCOMMIT;", true},
        {"ROLLBACK", true},
        {"rollback;", true},
        {"ROLLBACK TRANSACTION", true},
        {"ROLLBACK TO procedure_call", false},
        {"Rollback -- why\n to x", false},
        {"END TRANSACTION", true},
        {"SAVEPOINT x", true},
        {"RELEASE x", true},
        {"START TRANSACTION", true},
        {"SELECT 'BEGIN' AS x", false},
        {"SELECT 1; COMMIT", false},
        {"INSERT INTO tbLog (Note) VALUES ('COMMIT')", false},
        {"BEGINNING", false},
        {"[BEGIN]", false},
        {"", false},
        {"-- BEGIN", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hospitaldb::sqlIsTransactionControl(QString::fromUtf8(c.statement)), c.control) << c.statement;
    }
}

TEST(DeleteCheck, APlainDeleteIsAskedFirst)
{
    const struct
    {
        const char *statement;
        const char *check;
    } cases[] = {
        {"DELETE FROM tbLog WHERE Day < :Day", "SELECT EXISTS (SELECT 1 FROM tbLog WHERE Day < :Day\n)"},
        {"  delete from STATION.tbLog -- all of it", "SELECT EXISTS (SELECT 1 from STATION.tbLog -- all of it\n)"},
        {"DELETE FROM tbLog WHERE Id IN (SELECT Id FROM tbOld ORDER BY Id)", ""}, // ORDER: kept as it is
        {"DELETE FROM tbLog RETURNING Id", ""},
        {"DELETE FROM tbLog; DELETE FROM tbOld", ""},
        {"DELETE tbLog", ""},
        {"UPDATE tbLog SET Day = NULL", ""},
        {"SELECT 'DELETE FROM x'", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hospitaldb::sqlDeleteCheck(QString::fromUtf8(c.statement)), QString::fromUtf8(c.check))
            << c.statement;
    }
}

// Gives up every wait for another workstation's lock at once.
struct NeverWait : db::LockWaitObserver
{
    bool waiting(int) override { return false; }
    void ended() override { }
};

class CallCostTest : public ::testing::Test
{
protected:
    db::Connection &db() { return folder.connection(); }
    TestDataFolder folder;
};

TEST_F(CallCostTest, AStatementRunAgainTakesItsNewValuesAndFollowsTheSchema)
{
    db().execute(QStringLiteral("CREATE TABLE STATION..zzKept (Code TEXT, Amount INTEGER)"));
    const QString insert = QStringLiteral("INSERT INTO STATION..zzKept (Code, Amount) VALUES (?, ?)");
    db().execute(insert, {QStringLiteral("A"), qint64(1)});
    db().execute(insert, {QStringLiteral("B"), Value()});
    const QString select = QStringLiteral("SELECT Code, Amount FROM STATION..zzKept WHERE Code = ?");
    EXPECT_EQ(db().execute(select, {QStringLiteral("A")}).field(1), Value(qint64(1)));
    EXPECT_TRUE(db().execute(select, {QStringLiteral("B")}).field(1).isNull());
    // A statement kept from before the table changed shape reads the new shape.
    db().execute(QStringLiteral("DROP TABLE STATION..zzKept"));
    db().execute(QStringLiteral("CREATE TABLE STATION..zzKept (Code TEXT, Extra TEXT, Amount INTEGER)"));
    db().execute(QStringLiteral("INSERT INTO STATION..zzKept (Code, Extra, Amount) VALUES ('A', 'x', 7)"));
    db::Recordset row = db().execute(select, {QStringLiteral("A")});
    EXPECT_EQ(row.field(QStringLiteral("Amount")), Value(qint64(7)));
    // One text in use twice at once: each run has its own values.
    db::Recordset outer = db().execute(select, {QStringLiteral("A")});
    EXPECT_TRUE(db().execute(select, {QStringLiteral("none")}).Eof());
    EXPECT_FALSE(outer.Eof());
}

TEST_F(CallCostTest, AKeptStatementsColumnsFollowTheSchema)
{
    db().execute(QStringLiteral("CREATE TABLE STATION..zzShape (Code TEXT, Amount INTEGER)"));
    db().execute(QStringLiteral("INSERT INTO STATION..zzShape (Code, Amount) VALUES ('A', 1)"));
    const QString all = QStringLiteral("SELECT * FROM STATION..zzShape");
    db::Recordset before = db().execute(all);
    ASSERT_EQ(before.fieldCount(), 2);
    // (A server gives names it was not told in lower case.)
    EXPECT_EQ(before.fieldName(1).toLower(), QStringLiteral("amount"));
    // The same text after the table changed shape: the new columns, named and typed as declared now.
    db().execute(QStringLiteral("DROP TABLE STATION..zzShape"));
    db().execute(QStringLiteral("CREATE TABLE STATION..zzShape (Code TEXT, Seen DATETIME, Fee MONEY)"));
    db().execute(QStringLiteral("INSERT INTO STATION..zzShape (Code, Seen, Fee) VALUES (?, ?, ?)"),
                 {QStringLiteral("B"), Value(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9))),
                  Value(Money::fromMicros(1500000000))});
    db::Recordset after = db().execute(all);
    ASSERT_EQ(after.fieldCount(), 3);
    EXPECT_EQ(after.fieldName(1).toLower(), QStringLiteral("seen"));
    EXPECT_EQ(after.field(QStringLiteral("Seen")), Value(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9))));
    EXPECT_EQ(after.field(QStringLiteral("Fee")), Value(Money::fromMicros(1500000000)));
}

// A census fills only this workstation's work tables: it runs while another workstation is saving.
TEST_F(CallCostTest, AProcedureWritingOnlyWorkTablesDoesNotWaitForAnotherWorkstationsSave)
{
    NeverWait observer;
    db::LockWaitObserver *const before = db::LockWaitObserver::install(&observer);
    db::Connection other(folder.path());
    other.beginTrans();
    other.execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1"));
    EXPECT_NO_THROW(
        db().call(QStringLiteral("PATIENT_DATA..sp_adm_censusallpatient"), {QStringLiteral("2026/12/05"), QString()}));
    // A procedure writing the hospital's tables still waits (and here gives up at once).
    EXPECT_THROW(db().call(QStringLiteral("sp_Nuclear_IncRefNum")), db::DbError);
    other.rollbackTrans();
    db::LockWaitObserver::install(before);
}

// The main window's housekeeping takes the folder's write lock (and syncs its files) only when it has
// something to delete: opening the window while another workstation saves does not wait then.
TEST_F(CallCostTest, HousekeepingTakesTheWriteLockOnlyWhenItHasSomethingToDelete)
{
    if (TestDataFolder::onServer()) {
        GTEST_SKIP() << "the data folder's file locks";
    }
    NeverWait observer;
    db::LockWaitObserver *const before = db::LockWaitObserver::install(&observer);
    db::Connection other(folder.path());
    const auto holdWriteLock = [&] {
        other.beginTrans();
        other.execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1"));
    };
    holdWriteLock();
    EXPECT_NO_THROW(db().call(QStringLiteral("sp_Nuclear_DeleteRevokedData")));
    other.rollbackTrans();

    folder.insert("tbNucCashAssessment",
                  {{"AssessmentNum", "NU100"},
                   {"RequestNum", "NU1"},
                   {"HospNum", "W0001"},
                   {"IdNum", "W0001"},
                   {"TransDate", "2026-11-01 09:00:00"},
                   {"ItemID", "101"},
                   {"RevenueID", "NU"},
                   {"RecordStatus", "R"},
                   {"RevokeDate", "2026-11-02 17:00:00"}});
    holdWriteLock();
    EXPECT_THROW(db().call(QStringLiteral("sp_Nuclear_DeleteRevokedData")), db::DbError);
    other.rollbackTrans();
    db().call(QStringLiteral("sp_Nuclear_DeleteRevokedData"));
    EXPECT_EQ(folder.count("tbNucCashAssessment"), 0);
    db::LockWaitObserver::install(before);
}

} // namespace

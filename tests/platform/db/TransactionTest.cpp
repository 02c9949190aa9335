// Transactions: all or nothing across every database, engine rollbacks noticed, the fault switch.
#include "platform/db/Transaction.h"

#include "hospitaldb/ProcedureCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OpenTransactions.h"
#include "platform/db/StatementFault.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace {

class TransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // `zz_PostCharge` writes to BILLING first and to STATION second, so a failure in its
        // second insert has to undo work in another database.
        static const bool added = [] {
            hospitaldb::ProcedureCatalogue::instance().addFile(QStringLiteral("zz_PostCharge.sql"), QStringLiteral(R"(
-- Database: BILLING
-- Parameters: RefNum, Amount MONEY
INSERT INTO BILLING.zzCharge (RefNum, Amount) VALUES (:RefNum, :Amount);
INSERT INTO STATION.zzLog (RefNum) VALUES (:RefNum);
)"));
            return true;
        }();
        (void)added;
        // `RefNum` in `zzCharge` must not be null, and in `zzLog` it must be unique; posting the
        // same `RefNum` twice fails on the log insert after the charge insert has succeeded.
        db().execute(QStringLiteral("CREATE TABLE BILLING..zzCharge (RefNum TEXT NOT NULL, Amount MONEY)"));
        db().execute(QStringLiteral("CREATE TABLE STATION..zzLog (RefNum TEXT UNIQUE)"));
    }
    db::Connection &db() { return folder.connection(); }

    // A save touching NUCLEAR, BILLING and STATION: five statements.
    void save()
    {
        db::Transaction transaction(db());
        const qint64 slip = db().open(QStringLiteral("SELECT chargeslip FROM tbNucSlip")).field(0).toInteger();
        db().call(QStringLiteral("sp_Nuclear_IncRefNum"));
        // The reference is built from the slip number read before the increment: slip 1 gives
        // `C1J`, which the update below turns into `C1J!` in the log.
        const QString ref = QStringLiteral("C%1J").arg(slip);
        db().call(QStringLiteral("BILLING..zz_PostCharge"), {ref, QStringLiteral("100")});
        // Doubles the amount of 100 that was just posted, so a finished save leaves 200.
        db().execute(QStringLiteral("UPDATE BILLING..zzCharge SET Amount = Amount * 2 WHERE RefNum = ?"), {ref});
        db::Recordset log = db().open(QStringLiteral("SELECT * FROM STATION..zzLog WHERE RefNum = ?"), {ref});
        log.setField(QStringLiteral("RefNum"), ref + QStringLiteral("!"));
        log.Update();
        transaction.commit();
    }

    TestDataFolder folder;
};

TEST_F(TransactionTest, aFailedSaveLeavesEveryDatabaseAsItWas)
{
    const QString before = folder.contents();
    // Each of the five statements of `save` fails once in turn; each time no transaction may stay
    // open and every database must match its state before the loop.
    for (int failing = 1; failing <= 5; ++failing) {
        db::failNthStatement(failing);
        try {
            save();
            ADD_FAILURE() << "statement " << failing << " did not fail";
        } catch (const db::DbError &error) {
            EXPECT_EQ(error.number(), db::DbError::InjectedFault);
        }
        EXPECT_FALSE(db::anyTransactionOpen());
        EXPECT_EQ(folder.contents(), before) << "after statement " << failing << " failed";
    }
    // Without a fault, slip 1 gives `C1J`, 100 doubled gives 200, the log holds `C1J!` and
    // `ChargeSlip` rises to 2.
    save();
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Amount FROM BILLING..zzCharge")), Value(Money::fromInteger(200)));
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT RefNum FROM STATION..zzLog")), Value(QStringLiteral("C1J!")));
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(2)));
}

TEST_F(TransactionTest, theFaultSwitchFailsOnlyTheNthStatement)
{
    // The fault is armed for the second statement: the first SELECT passes, the first call fails,
    // and the later statements run.
    db::failNthStatement(2);
    EXPECT_NO_THROW(db().execute(QStringLiteral("SELECT 1")));
    EXPECT_THROW(db().call(QStringLiteral("sp_Nuclear_IncRefNum")), db::DbError);
    EXPECT_NO_THROW(db().call(QStringLiteral("sp_Nuclear_IncRefNum")));
    EXPECT_NO_THROW(db().execute(QStringLiteral("SELECT 1")));
    // `ChargeSlip` is 2 rather than 3, because the failed increment left nothing and only the
    // second call counted.
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(2)));
}

TEST_F(TransactionTest, anEngineRollbackStopsEveryLaterStatementAndTheCommit)
{
    const QString before = folder.contents();
    db::Transaction transaction(db());
    db().call(QStringLiteral("BILLING..zz_PostCharge"), {QStringLiteral("C1J"), QStringLiteral("5")});
    // A conflict resolved by ROLLBACK ends the whole transaction inside the engine.
    EXPECT_THROW(db().execute(QStringLiteral("INSERT OR ROLLBACK INTO STATION..zzLog (RefNum) VALUES (?)"),
                              {QStringLiteral("C1J")}),
                 db::DbError);
    // The connection still reports a transaction after the engine has rolled it back, so the
    // failure shows only on the statements and commit that follow.
    EXPECT_TRUE(db().inTransaction());
    try {
        db().call(QStringLiteral("sp_Nuclear_IncRefNum"));
        FAIL() << "a statement ran after the engine rolled back";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.number(), db::DbError::EngineRolledBack);
    }
    try {
        transaction.commit();
        FAIL() << "the commit reported success";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.number(), db::DbError::EngineRolledBack);
    }
    EXPECT_FALSE(db::anyTransactionOpen());
    // The earlier post of `C1J` is gone as well, because the engine rolled back the whole
    // transaction.
    EXPECT_EQ(folder.contents(), before);
}

TEST_F(TransactionTest, aFailedProcedureUndoesOnlyItself)
{
    db::Transaction transaction(db());
    db().call(QStringLiteral("BILLING..zz_PostCharge"), {QStringLiteral("C1J"), QStringLiteral("5")});
    // Its first insert succeeds, its second breaks the unique log: the call leaves nothing.
    db().execute(QStringLiteral("INSERT INTO BILLING..zzCharge (RefNum) VALUES ('kept')"));
    // The charge insert of `C1J` succeeds and the log insert breaks uniqueness; after the commit,
    // only the first post's charge and `kept` are in `zzCharge`, two rows in all.
    EXPECT_THROW(db().call(QStringLiteral("BILLING..zz_PostCharge"), {QStringLiteral("C1J"), QStringLiteral("6")}),
                 db::DbError);
    transaction.commit();
    EXPECT_EQ(folder.count(QStringLiteral("BILLING..zzCharge")), 2);
    EXPECT_EQ(folder.count(QStringLiteral("STATION..zzLog")), 1);

    // Outside a transaction the call is atomic on its own.
    EXPECT_THROW(db().call(QStringLiteral("BILLING..zz_PostCharge"), {QStringLiteral("C1J"), QStringLiteral("7")}),
                 db::DbError);
    // Still two charges, so the failed call's own charge insert was undone without an outer
    // transaction.
    EXPECT_EQ(folder.count(QStringLiteral("BILLING..zzCharge")), 2);
}

TEST_F(TransactionTest, copiesShareTheTransactionAndTheProcessKnowsItIsOpen)
{
    // The copy shares the transaction with `db()`: a begin on one is seen by the other, and a
    // second begin throws.
    db::Connection operatorConnection = db();
    EXPECT_FALSE(db::anyTransactionOpen());
    operatorConnection.beginTrans();
    EXPECT_TRUE(db().inTransaction());
    EXPECT_TRUE(db::anyTransactionOpen());
    EXPECT_THROW(db().beginTrans(), db::DbError);
    db().call(QStringLiteral("sp_Nuclear_IncRefNum"));
    db().rollbackTrans();
    EXPECT_FALSE(operatorConnection.inTransaction());
    EXPECT_FALSE(db::anyTransactionOpen());
    EXPECT_THROW(db().commitTrans(), db::DbError);
    // `ChargeSlip` stays 1, because the rollback undid the increment made inside the transaction.
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(1)));

    // Closing with a transaction open rolls it back.
    db::Connection other(folder.connectionString());
    other.beginTrans();
    other.call(QStringLiteral("sp_Nuclear_IncRefNum"));
    other.Close();
    EXPECT_FALSE(db::anyTransactionOpen());
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(1)));
}

} // namespace

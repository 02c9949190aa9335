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

// A census fills only this workstation's work tables: it runs while another workstation is saving.
TEST_F(CallCostTest, AProcedureWritingOnlyWorkTablesDoesNotWaitForAnotherWorkstationsSave)
{
    struct NeverWait : db::LockWaitObserver
    {
        bool waiting(int) override { return false; }
        void ended() override { }
    } observer;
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

} // namespace

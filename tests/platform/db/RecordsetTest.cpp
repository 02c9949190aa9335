// Recordsets: moving, reading fields, error 3021, and writing rows back with an optimistic check.
#include "hospitaldb/ProcedureCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "support/TestDataFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs action and returns the number of the DbError it throws, or 0 when nothing is thrown, so an
// expected error that never comes fails the comparison with 0; other exception types pass through.
int errorNumber(const std::function<void()> &action)
{
    try {
        action();
    } catch (const db::DbError &error) {
        return error.number();
    }
    return 0;
}

class RecordsetTest : public ::testing::Test
{
protected:
    // The table is made afresh in each test's own folder, while the procedure is registered in the
    // process-wide catalogue.
    void SetUp() override
    {
        // The static local makes the catalogue registration run once per process, however many
        // tests call SetUp. The header lines tie the procedure to STATION, bind its IdNum
        // parameter and let its rows be written back to zzWard by WardID; Shown is computed, and
        // the tests below show it refused.
        static const bool added = [] {
            // A ward row handed to the caller to update, as the ward-request checks do.
            hospitaldb::ProcedureCatalogue::instance().addFile(QStringLiteral("zz_CheckWardRow.sql"), QStringLiteral(R"(
-- Database: STATION
-- Parameters: IdNum
-- Updates: STATION.zzWard key WardID
SELECT WardID, IdNum, RecordStatus, Seen, upper(IdNum) AS Shown FROM STATION.zzWard WHERE IdNum = :IdNum;
)"));
            return true;
        }();
        (void)added;
        // RecordStatus defaults to 'W', the value status() reports for rows no test has written.
        // Seen is left empty here so that tests can set it as a bare date.
        db().execute(QStringLiteral("CREATE TABLE STATION..zzWard (WardID INTEGER PRIMARY KEY, IdNum TEXT, "
                                    "RecordStatus TEXT DEFAULT 'W', Amount MONEY, Seen DATETIME)"));
        // Inserted in this order, the rows get WardID 1, 2 and 3, which the tests below rely on,
        // for example a2 + 10 giving 12.
        for (const char *id : {"a1", "a2", "a3"}) {
            folder.insert(QStringLiteral("STATION..zzWard"), {{QStringLiteral("IdNum"), QString::fromLatin1(id)}});
        }
    }
    db::Connection &db() { return folder.connection(); }
    // Reads through the folder's own query path; the transaction test relies on it not seeing
    // db()'s uncommitted writes.
    Value status(const QString &idNum)
    {
        return folder.scalar(QStringLiteral("SELECT RecordStatus FROM STATION..zzWard WHERE IdNum = ?"), {idNum});
    }

    TestDataFolder folder;
};

TEST_F(RecordsetTest, walksRowsAndRaises3021WithoutACurrentRow)
{
    db::Recordset rows = db().open(QStringLiteral("SELECT IdNum, WardID FROM STATION..zzWard ORDER BY WardID"));
    EXPECT_EQ(rows.RecordCount(), 3);
    EXPECT_EQ(rows.fieldCount(), 2);
    EXPECT_EQ(rows.fieldName(1), QStringLiteral("WardID"));
    QStringList seen;
    while (!rows.Eof()) {
        // Field names match regardless of case, so "idnum" finds IdNum, and rows[1] reads by
        // position: the first row gives "a1" + "1" = "a11".
        seen << rows.field(QStringLiteral("idnum")).toString() + rows[1].toString();
        rows.MoveNext();
    }
    EXPECT_EQ(seen, (QStringList {QStringLiteral("a11"), QStringLiteral("a22"), QStringLiteral("a33")}));
    // Once past the last row, both reading and moving raise NoCurrentRecord.
    EXPECT_EQ(errorNumber([&] { rows.field(0); }), db::DbError::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rows.MoveNext(); }), db::DbError::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rows.field(QStringLiteral("nothing")); }), db::DbError::ItemNotFound);
    // With two fields only indexes 0 and 1 exist, so 2 is ItemNotFound, like an unknown name.
    EXPECT_EQ(errorNumber([&] { rows.field(2); }), db::DbError::ItemNotFound);
    // MoveFirst recovers from Eof, back to a1.
    rows.MoveFirst();
    EXPECT_TRUE(rows.Bof() == false && rows.field(0) == Value(QStringLiteral("a1")));

    db::Recordset empty
        = db().open(QStringLiteral("SELECT * FROM STATION..zzWard WHERE IdNum = ?"), {QStringLiteral("zz")});
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    // With no rows, even a field that exists raises NoCurrentRecord rather than ItemNotFound.
    EXPECT_EQ(errorNumber([&] { empty.field(QStringLiteral("IdNum")); }), db::DbError::NoCurrentRecord);
}

TEST_F(RecordsetTest, updatesTheRowItWasReadFromInsideTheTransaction)
{
    {
        db::Transaction transaction(db());
        // The ".." name is rewritten like a table name, and the one argument binds to :IdNum.
        db::Recordset row = db().call(QStringLiteral("STATION..zz_CheckWardRow"), {QStringLiteral("a2")});
        row.setField(QStringLiteral("recordstatus"), QStringLiteral("X"));
        // A changed field reads back at once, before any write.
        EXPECT_EQ(row.field(QStringLiteral("RecordStatus")), Value(QStringLiteral("X")));
        row.Update();
        // Update writes inside the open transaction, so a read from outside it still sees the
        // default.
        EXPECT_EQ(status(QStringLiteral("a2")), Value(QStringLiteral("W"))) << "not visible before the commit";
        transaction.commit();
    }
    EXPECT_EQ(status(QStringLiteral("a2")), Value(QStringLiteral("X")));
    EXPECT_EQ(status(QStringLiteral("a1")), Value(QStringLiteral("W")));

    // Without a transaction the write is committed at once; a second update of the same row works.
    db::Recordset rows
        = db().open(QStringLiteral("SELECT * FROM Station..zzWard WHERE IdNum = ?"), {QStringLiteral("a3")});
    // The text with its thousands separator is taken as a money amount; cast to an integer it is
    // stored as 1500500000, that is 1500.50 times a million.
    rows.setField(QStringLiteral("Amount"), QStringLiteral("1,500.50"));
    rows.Update();
    rows.setField(QStringLiteral("RecordStatus"), QStringLiteral("R"));
    // The second Update must find the row by the values the first one wrote, not by those first
    // read.
    rows.Update();
    EXPECT_EQ(status(QStringLiteral("a3")), Value(QStringLiteral("R")));
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT CAST(Amount AS INTEGER) FROM STATION..zzWard WHERE IdNum = 'a3'"))
                  .toInteger(),
              1500500000);
}

TEST_F(RecordsetTest, updatesRowsReadWithAComputedColumn)
{
    // The assessment counter is read this way: every column of one table plus the server's clock.
    db::Transaction transaction(db());
    db::Recordset counter = db().open(QStringLiteral("SELECT *,getdate() as [server date] FROM STATION..zzWard "
                                                     "WHERE IdNum = ?"),
                                      {QStringLiteral("a2")});
    // The computed column reads as the server's clock but cannot be set.
    EXPECT_EQ(counter.field(QStringLiteral("server date")), Value(TestDataFolder::serverTime()));
    EXPECT_EQ(errorNumber([&] { counter.setField(QStringLiteral("server date"), QStringLiteral("x")); }),
              db::DbError::NotUpdatable);
    // Even the key can change: a2's WardID 2 + 10 gives 12.
    counter.setField(QStringLiteral("WardID"), Value(counter.field(QStringLiteral("WardID")).toInteger() + 10));
    counter.Update();
    transaction.commit();
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT WardID FROM STATION..zzWard WHERE IdNum = 'a2'")),
              Value(qint64(12)));
}

// The write-back finds its row by the fields as they are stored, also where the program would store a
// field otherwise (a date without its time), on any row of the answer and again after a first write.
TEST_F(RecordsetTest, findsTheRowByItsFieldsAsStored)
{
    db().execute(QStringLiteral("UPDATE STATION..zzWard SET Seen = '2026-12-05' WHERE IdNum = 'a1'"));
    db::Recordset row
        = db().open(QStringLiteral("SELECT * FROM STATION..zzWard WHERE IdNum = ?"), {QStringLiteral("a1")});
    // Stored as a bare date, Seen reads back as midnight, yet the write-back below must match the
    // stored text, not this value.
    EXPECT_EQ(row.field(QStringLiteral("Seen")), Value(QDateTime(QDate(2026, 12, 5), QTime(0, 0))));
    row.setField(QStringLiteral("RecordStatus"), QStringLiteral("X"));
    row.Update();
    EXPECT_EQ(status(QStringLiteral("a1")), Value(QStringLiteral("X")));

    db().execute(QStringLiteral("UPDATE STATION..zzWard SET Seen = '2026-12-06' WHERE IdNum <> 'a1'"));
    for (const bool procedure : {false, true}) {
        // The procedure answers only a3, so the search loop does not move; the open answers all
        // three rows, so a3 is the third.
        db::Recordset rows = procedure ? db().call(QStringLiteral("STATION..zz_CheckWardRow"), {QStringLiteral("a3")})
                                       : db().open(QStringLiteral("SELECT * FROM STATION..zzWard ORDER BY WardID"));
        const QString last = procedure ? QStringLiteral("P") : QStringLiteral("Y");
        while (rows.field(QStringLiteral("IdNum")) != Value(QStringLiteral("a3"))) {
            rows.MoveNext();
        }
        rows.setField(QStringLiteral("RecordStatus"), last);
        rows.Update();
        EXPECT_EQ(status(QStringLiteral("a3")), Value(last));
        if (!procedure) {
            // Moving back to a2 and writing checks that a write-back on a later row does not
            // disturb one on an earlier row of the same answer.
            rows.MoveFirst();
            rows.MoveNext();
            rows.setField(QStringLiteral("RecordStatus"), QStringLiteral("Z"));
            rows.Update();
            EXPECT_EQ(status(QStringLiteral("a2")), Value(QStringLiteral("Z")));
        }
    }
}

TEST_F(RecordsetTest, failsLoudlyWhenTheRowChangedUnderneath)
{
    db::Recordset mine
        = db().open(QStringLiteral("SELECT * FROM STATION..zzWard WHERE IdNum = ?"), {QStringLiteral("a1")});

    // A second connection on the same connection string stands for another workstation changing a1
    // after this one read it.
    db::Connection otherWorkstation(folder.connectionString());
    db::Recordset theirs = otherWorkstation.open(QStringLiteral("SELECT * FROM STATION..zzWard WHERE IdNum = ?"),
                                                 {QStringLiteral("a1")});
    theirs.setField(QStringLiteral("RecordStatus"), QStringLiteral("R"));
    theirs.Update();

    db::Transaction transaction(db());
    mine.setField(QStringLiteral("RecordStatus"), QStringLiteral("X"));
    // The check compares the row as first read with the row as now stored, so the change made in
    // between is refused with RowChanged and theirs ("R") stays.
    EXPECT_EQ(errorNumber([&] { mine.Update(); }), db::DbError::RowChanged);
    EXPECT_EQ(status(QStringLiteral("a1")), Value(QStringLiteral("R")));
}

TEST_F(RecordsetTest, refusesChangesItCannotWriteBack)
{
    db::Recordset joined
        = db().open(QStringLiteral("SELECT a.IdNum, b.ChargeSlip FROM STATION..zzWard a, tbNucSlip b"));
    // A read joining two tables has no single row to write back.
    EXPECT_FALSE(joined.isUpdatable());
    EXPECT_EQ(errorNumber([&] { joined.setField(0, QStringLiteral("x")); }), db::DbError::NotUpdatable);

    // A recordset from execute is refused even for one table, unlike the same read through open.
    db::Recordset listed = db().execute(QStringLiteral("SELECT * FROM STATION..zzWard"));
    EXPECT_EQ(errorNumber([&] { listed.setField(QStringLiteral("IdNum"), QStringLiteral("x")); }),
              db::DbError::NotUpdatable);

    db::Recordset ward = db().call(QStringLiteral("STATION..zz_CheckWardRow"), {QStringLiteral("a1")});
    EXPECT_EQ(errorNumber([&] { ward.setField(QStringLiteral("Shown"), QStringLiteral("x")); }),
              db::DbError::NotUpdatable);
    // Text that is not a number is refused for the integer key with some DbError; its number is
    // not checked.
    EXPECT_THROW(ward.setField(QStringLiteral("WardID"), QStringLiteral("not a number")), db::DbError);
}

} // namespace

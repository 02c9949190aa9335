// Row streams: the rows, values and errors of the snapshot, the call's own transaction kept, and the
// connection free for other work while one is being read.
#include "hospitaldb/ProcedureCatalogue.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "support/TestDataFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Rows = QList<QList<Value>>;

// Holds what was read from a recordset or a stream in one shape, so that `expectSame` can compare
// the two column by column and cell by cell.
struct Read
{
    QStringList columns;
    Rows rows;
};

// The column names are taken before any row, so a result with no rows still gives its columns;
// rows are taken only while `State()` reports 1 and the recordset is not at its end.
Read readSnapshot(db::Recordset rows)
{
    Read read;
    for (int c = 0; c < rows.fieldCount(); ++c) {
        read.columns << rows.fieldName(c);
    }
    for (; rows.State() == 1 && !rows.Eof(); rows.MoveNext()) {
        QList<Value> row;
        for (int c = 0; c < rows.fieldCount(); ++c) {
            row << rows.field(c);
        }
        read.rows << row;
    }
    return read;
}

// Reads the stream to its end; `between` runs after each row.
Read readStream(db::RowStream rows, const std::function<void(int row)> &between = {})
{
    // Column names are read before the first `next()`, so they are known even when the stream has
    // no rows; fields are read only after `next()` has returned true.
    Read read;
    for (int c = 0; c < rows.fieldCount(); ++c) {
        read.columns << rows.fieldName(c);
    }
    while (rows.next()) {
        QList<Value> row;
        for (int c = 0; c < rows.fieldCount(); ++c) {
            row << rows.field(c);
        }
        read.rows << row;
        if (between) {
            // The count passed is of the rows read so far: 1 after the first row, 2 after the
            // second, and so on.
            between(int(read.rows.size()));
        }
    }
    return read;
}

// Row counts are asserted before any cell is compared, so a short stream stops the comparison
// rather than indexing past the snapshot's rows; the column name in each message tells which cell
// differed.
void expectSame(const Read &stream, const Read &snapshot, const char *what)
{
    EXPECT_EQ(stream.columns, snapshot.columns) << what;
    ASSERT_EQ(stream.rows.size(), snapshot.rows.size()) << what;
    for (qsizetype r = 0; r < stream.rows.size(); ++r) {
        for (qsizetype c = 0; c < stream.rows[r].size(); ++c) {
            // Value's equality is its type's: money stays money, a null stays null.
            EXPECT_EQ(stream.rows[r][c], snapshot.rows[r][c])
                << what << ", row " << r << ", " << stream.columns[c].toStdString();
        }
    }
}

// Each test gets a fresh data folder with the three `zzLine` rows; the procedures are added to the
// catalogue once for the whole process.
class RowStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue is a single instance shared by every test, so the files are added on the
        // first `SetUp` only.
        static const bool added = [] {
            auto &catalogue = hospitaldb::ProcedureCatalogue::instance();
            // `FromKey` picks lines from that key up: 1 gives all three, 2 gives two, 3 gives one
            // and 9 gives none; `Twice` is declared MONEY so the sum stays money.
            catalogue.addFile(QStringLiteral("zz_StreamLines.sql"), QStringLiteral(R"(
-- Database: STATION
-- Parameters: FromKey INTEGER
-- Columns: Twice MONEY
SELECT LineKey, Name, Amount, Taken, Paid, Amount + Amount AS Twice, DateText
FROM STATION.zzLine WHERE LineKey >= :FromKey ORDER BY LineKey;
)"));
            // Fills this workstation's slip, then reads it: a transaction held while the rows are read.
            catalogue.addFile(QStringLiteral("zz_StreamSlip.sql"), QStringLiteral(R"(
-- Database: NUCLEAR
-- Parameters: UserID
DELETE FROM tbNucChargeSlip;
INSERT INTO tbNucChargeSlip (LineNo, Particular, Quantity, Amount, UserID)
SELECT LineKey, Name, LineKey, Amount, :UserID FROM STATION.zzLine;
SELECT LineNo, Particular, Quantity, Amount, UserID FROM tbNucChargeSlip ORDER BY LineNo;
)"));
            // Its rows are an earlier statement's: the last returns none.
            catalogue.addFile(QStringLiteral("zz_StreamThenTidy.sql"), QStringLiteral(R"(
-- Database: STATION
-- Parameters: (none)
SELECT Name, Taken FROM STATION.zzLine ORDER BY LineKey;
DELETE FROM tbNucChargeSlip WHERE LineNo < 0;
)"));
            // Fails on the row whose date text is not a date, after writing the slip.
            catalogue.addFile(QStringLiteral("zz_StreamDates.sql"), QStringLiteral(R"(
-- Database: STATION
-- Parameters: (none)
DELETE FROM tbNucChargeSlip;
INSERT INTO tbNucChargeSlip (LineNo, Particular) VALUES (1, 'written by the failing call');
SELECT LineKey, to_date(DateText) AS Dated FROM STATION.zzLine ORDER BY LineKey;
)"));
            return true;
        }();
        (void)added;
        // `DateText` is kept as TEXT so that one of its values can later fail `to_date`.
        db().execute(QStringLiteral("CREATE TABLE STATION..zzLine (LineKey INTEGER PRIMARY KEY, Name TEXT, "
                                    "Amount MONEY, Taken DATETIME, Paid BIT, DateText TEXT)"));
        // Rows are inserted through the folder, not through the connection under test, so the call
        // log and transactions of `db()` are not involved.
        const auto line = [&](int key, const Value &name, const Value &amount, const Value &taken, const Value &paid,
                              const QString &dateText) {
            folder.insert(QStringLiteral("STATION..zzLine"),
                          {{QStringLiteral("LineKey"), Value(qint64(key))},
                           {QStringLiteral("Name"), name},
                           {QStringLiteral("Amount"), amount},
                           {QStringLiteral("Taken"), taken},
                           {QStringLiteral("Paid"), paid},
                           {QStringLiteral("DateText"), dateText}});
        };
        // The first line has every column set; its amount of 1500.25 makes `Twice` 3000.50.
        line(1, QStringLiteral("Thyroid scan"), Value(*Money::parse(u"1500.25")), Value(TestDataFolder::serverTime()),
             Value(true), QStringLiteral("12/05/2026"));
        // The second line has a null name and a null `Taken`, which the value checks read back as
        // nulls.
        line(2, Value(), Value(*Money::parse(u"0.10")), Value(), Value(false), QStringLiteral("2026-12-06"));
        // The third line has a null amount and a null `Paid`.
        line(3, QStringLiteral("Bone scan"), Value(), Value(TestDataFolder::serverTime().addDays(-40)), Value(),
             QStringLiteral("12/07/2026"));
    }

    // A fourth line whose date text is not a date.
    void addBadDate()
    {
        // Only the key and the date text are set; the other columns of this fourth line stay null.
        folder.insert(
            QStringLiteral("STATION..zzLine"),
            {{QStringLiteral("LineKey"), Value(qint64(4))}, {QStringLiteral("DateText"), QStringLiteral("someday")}});
    }

    // Counts the slip rows through the connection, to see whether a call's inserts were kept or
    // undone.
    int slipLines()
    {
        return int(db().execute(QStringLiteral("SELECT COUNT(*) FROM tbNucChargeSlip")).field(0).toInteger());
    }

    // Every statement in these tests goes through this one connection, which is owned by the
    // folder.
    db::Connection &db() { return folder.connection(); }
    TestDataFolder folder;
};

TEST_F(RowStreamTest, givesTheSnapshotsRowsValuesAndCallLog)
{
    // Pairs a snapshot call with the stream call of the same procedure or statement and the same
    // arguments.
    struct Case
    {
        const char *what;
        std::function<db::Recordset()> snapshot;
        std::function<db::RowStream()> stream;
    };
    // Asks for the column `total` to come back as money; the statement names it `Total`.
    const db::ColumnTypes moneySum {{QStringLiteral("total"), db::ColumnType::Money}};
    // Bound to 0, the parameter takes all three lines, grouped by name.
    const QString statement
        = QStringLiteral("SELECT Name, SUM(Amount) AS Total, COUNT(*) AS Lines FROM STATION..zzLine "
                         "WHERE LineKey > ? GROUP BY Name ORDER BY Name");
    const QList<Case> cases = {
        {"a read-only procedure", [&] { return db().call(QStringLiteral("STATION..zz_StreamLines"), {1}); },
         [&] {
             return db().streamCall(QStringLiteral("STATION..zz_StreamLines"), {1});
         }},
        {"a procedure filling a work table",
         [&] { return db().call(QStringLiteral("zz_StreamSlip"), {QStringLiteral("ana")}); },
         [&] {
             return db().streamCall(QStringLiteral("zz_StreamSlip"), {QStringLiteral("ana")});
         }},
        {"rows of an earlier statement", [&] { return db().call(QStringLiteral("STATION..zz_StreamThenTidy")); },
         [&] {
             return db().streamCall(QStringLiteral("STATION..zz_StreamThenTidy"));
         }},
        {"no rows", [&] { return db().call(QStringLiteral("STATION..zz_StreamLines"), {9}); },
         [&] {
             return db().streamCall(QStringLiteral("STATION..zz_StreamLines"), {9});
         }},
        {"a statement with a typed sum", [&] { return db().open(statement, {0}, moneySum); },
         [&] {
             return db().stream(statement, {0}, moneySum);
         }},
    };
    // The log is cleared before each read, so each log holds only its own call; the stream must
    // log a single entry whose text is the snapshot's first.
    for (const Case &c : cases) {
        db::CallLog::instance().clear();
        // The snapshot is read first; `zz_StreamSlip` empties the slip before filling it, so the
        // stream's run sees the same rows.
        const Read snapshot = readSnapshot(c.snapshot());
        const QList<db::CallLogEntry> snapshotLog = db::CallLog::instance().entries();
        db::CallLog::instance().clear();
        expectSame(readStream(c.stream()), snapshot, c.what);
        ASSERT_EQ(db::CallLog::instance().entries().size(), 1) << c.what;
        EXPECT_EQ(db::CallLog::instance().entries().first().text(), snapshotLog.first().text()) << c.what;
    }

    // The values themselves, not only their agreement.
    const Read lines = readStream(db().streamCall(QStringLiteral("STATION..zz_StreamLines"), {1}));
    // `FromKey` 1 gives the three lines in key order; column 2 is `Amount`, 3 `Taken`, 4 `Paid`
    // and 5 `Twice`.
    ASSERT_EQ(lines.rows.size(), 3);
    EXPECT_EQ(lines.rows[0][2], Value(*Money::parse(u"1500.25")));
    EXPECT_EQ(lines.rows[0][3], Value(TestDataFolder::serverTime()));
    EXPECT_EQ(lines.rows[0][4], Value(true));
    EXPECT_EQ(lines.rows[0][5], Value(*Money::parse(u"3000.50")));
    // Row 1 is the second line (null name and `Taken`); row 2 is the third line (null amount).
    EXPECT_TRUE(lines.rows[1][1].isNull());
    EXPECT_TRUE(lines.rows[1][3].isNull());
    EXPECT_TRUE(lines.rows[2][2].isNull());
    // The last `zz_StreamSlip` stream in the cases above inserted one slip row per `zzLine` row,
    // three in all.
    EXPECT_EQ(slipLines(), 3) << "the work table filled by the streamed call stays filled";

    // A field by its name in any case, as the snapshot finds it; a name no column has is not found.
    db::RowStream named = db().streamCall(QStringLiteral("STATION..zz_StreamLines"), {1});
    ASSERT_TRUE(named.next());
    EXPECT_EQ(named.field(named.fieldName(2).toUpper()), lines.rows[0][2]);
    EXPECT_EQ(named.field(named.fieldName(5).toLower()), lines.rows[0][5]);
    // A name that no column has throws a `DbError` numbered `ItemNotFound`, rather than returning
    // a value.
    try {
        named.field(QStringLiteral("nothing"));
        ADD_FAILURE() << "a name no column has was found";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.number(), db::DbError::ItemNotFound);
    }

    // A stream with no rows still reports `State()` 1 and a false `next()`, while a
    // default-constructed stream reports 0.
    db::RowStream none = db().streamCall(QStringLiteral("STATION..zz_StreamLines"), {9});
    EXPECT_EQ(none.State(), 1);
    EXPECT_FALSE(none.next());
    EXPECT_EQ(db::RowStream().State(), 0);
}

TEST_F(RowStreamTest, aStreamOfFewRowsIsTheSnapshotsWhereverItIsLeft)
{
    const Read snapshot = readSnapshot(db().call(QStringLiteral("STATION..zz_StreamLines"), {1}));
    ASSERT_EQ(snapshot.rows.size(), 3);
    const auto fewRows = [&](const QString &procedure, const QList<Value> &arguments) {
        // `Rows::Few` is passed as the third argument of every stream in this test.
        return db().streamCall(procedure, arguments, db::Connection::Rows::Few);
    };
    expectSame(readStream(fewRows(QStringLiteral("STATION..zz_StreamLines"), {1})), snapshot, "read to its end");
    // Left after each row in turn: the rows read are the snapshot's, and the connection goes on with
    // the next call as if the stream had been read to its end.
    for (int left = 0; left <= 3; ++left) {
        {
            // The stream lives only in this block, so it is left after `left` rows: 0 means before
            // any `next()`, and 3 means every row was read without the final false `next()`.
            db::RowStream rows = fewRows(QStringLiteral("STATION..zz_StreamLines"), {1});
            for (int r = 0; r < left; ++r) {
                ASSERT_TRUE(rows.next()) << "row " << r;
                EXPECT_EQ(rows.field(0), snapshot.rows[r][0]) << "left after " << left;
                EXPECT_EQ(rows.field(3), snapshot.rows[r][3]) << "left after " << left;
            }
        }
        // `FromKey` 3 gives the third line only, so one row shows that the next call ran normally.
        EXPECT_EQ(readSnapshot(db().call(QStringLiteral("STATION..zz_StreamLines"), {3})).rows.size(), 1)
            << "left after " << left;
        EXPECT_FALSE(db().inTransaction()) << "left after " << left;
    }
    // Other work on the connection between its rows, and a call's work kept when it is left early.
    {
        db::RowStream rows = fewRows(QStringLiteral("zz_StreamSlip"), {QStringLiteral("ana")});
        ASSERT_TRUE(rows.next());
        // A call with `FromKey` 2, giving two rows, runs between the slip's first and second rows;
        // the slip stream then goes on with its `LineNo` 2.
        EXPECT_EQ(readSnapshot(db().call(QStringLiteral("STATION..zz_StreamLines"), {2})).rows.size(), 2);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.field(0), Value(qint64(2)));
    }
    // The stream was left after two of its rows, yet all three slip inserts were kept.
    EXPECT_EQ(slipLines(), 3);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(RowStreamTest, aFailureMidStreamIsTheSnapshotsAndUndoesTheCall)
{
    // Key 4 sorts last, so the failure comes after any rows of keys 1 to 3.
    addBadDate();
    std::optional<db::DbError> snapshotError;
    try {
        db().call(QStringLiteral("STATION..zz_StreamDates"));
    } catch (const db::DbError &error) {
        snapshotError = error;
    }
    ASSERT_TRUE(snapshotError);
    EXPECT_TRUE(snapshotError->detail().contains(QLatin1String("someday"))) << snapshotError->detail().toStdString();
    // The failing call deleted the slip and inserted a row before failing; a count of 0 shows the
    // insert was not kept.
    EXPECT_EQ(slipLines(), 0);

    Rows before;
    std::optional<db::DbError> streamError;
    try {
        db::RowStream rows = db().streamCall(QStringLiteral("STATION..zz_StreamDates"));
        while (rows.next()) {
            before << QList<Value> {rows.field(0), rows.field(1)};
        }
    } catch (const db::DbError &error) {
        streamError = error;
    }
    ASSERT_TRUE(streamError) << "the failing row is never skipped";
    EXPECT_EQ(streamError->number(), snapshotError->number());
    EXPECT_EQ(streamError->message().toStdString(), snapshotError->message().toStdString());
    EXPECT_EQ(streamError->detail().toStdString(), snapshotError->detail().toStdString());
    // How many rows arrive before the failure is not fixed, only that there are at most the three
    // good lines and that they come in key order.
    EXPECT_LE(before.size(), 3);
    for (qsizetype r = 0; r < before.size(); ++r) {
        // The row at index r has key r + 1.
        EXPECT_EQ(before[r][0], Value(qint64(r + 1))) << "rows before the failure come in order";
    }
    EXPECT_EQ(slipLines(), 0) << "the call's own transaction is undone, as the snapshot's is";
    EXPECT_FALSE(db().inTransaction());

    // Inside the caller's transaction the failure undoes the call's savepoint only.
    db::Transaction transaction(db());
    // Row 7 is written by the caller inside its own transaction, before the failing call.
    db().execute(QStringLiteral("INSERT INTO tbNucChargeSlip (LineNo, Particular) VALUES (7, 'kept')"));
    EXPECT_THROW(readStream(db().streamCall(QStringLiteral("STATION..zz_StreamDates"))), db::DbError);
    // One row means the call's DELETE and INSERT were both undone, while row 7, written before the
    // call, stayed.
    EXPECT_EQ(slipLines(), 1);
    transaction.commit();
    EXPECT_EQ(slipLines(), 1);
}

TEST_F(RowStreamTest, otherWorkOnTheConnectionWhileReadingLeavesTheRowsWhole)
{
    const Read snapshot = readSnapshot(db().call(QStringLiteral("zz_StreamSlip"), {QStringLiteral("ana")}));
    ASSERT_EQ(snapshot.rows.size(), 3);
    // A poll in the middle, a saving transaction, another stream: each runs, and the first stream's
    // rows come on from where they were.
    const QList<std::pair<const char *, std::function<void()>>> interruptions = {
        {"a procedure call",
         [&] {
             db().call(QStringLiteral("STATION..zz_StreamLines"), {3});
         }},
        {"a transaction",
         [&] {
             db::Transaction transaction(db());
             db().execute(QStringLiteral("UPDATE STATION..zzLine SET Name = 'changed' WHERE LineKey = 3"));
             transaction.commit();
         }},
        {"another stream read partly",
         [&] {
             db::RowStream other = db().stream(QStringLiteral("SELECT Name FROM STATION..zzLine ORDER BY LineKey"));
             EXPECT_TRUE(other.next());
         }},
    };
    for (const auto &[what, interruption] : interruptions) {
        // Restores the third line's name before each round, because the transaction interruption
        // renames it and the next round compares against the snapshot again.
        db().execute(QStringLiteral("UPDATE STATION..zzLine SET Name = 'Bone scan' WHERE LineKey = 3"));
        const Read read
            = readStream(db().streamCall(QStringLiteral("zz_StreamSlip"), {QStringLiteral("ana")}), [&](int row) {
                  if (row == 1) {
                      interruption();
                  }
              });
        expectSame(read, snapshot, what);
        EXPECT_FALSE(db().inTransaction()) << what;
    }

    // A stream left after its first row: the connection goes on, the call's work stays done.
    db().execute(QStringLiteral("DELETE FROM tbNucChargeSlip"));
    {
        db::RowStream partly = db().streamCall(QStringLiteral("zz_StreamSlip"), {QStringLiteral("ana")});
        ASSERT_TRUE(partly.next());
    }
    // Only one row was read, yet the call's three slip inserts were kept.
    EXPECT_EQ(slipLines(), 3);
    EXPECT_FALSE(db().inTransaction());

    // Closing the connection keeps the rows not read yet.
    db::RowStream closing = db().stream(QStringLiteral("SELECT LineKey FROM STATION..zzLine ORDER BY LineKey"));
    ASSERT_TRUE(closing.next());
    db().Close();
    QList<qint64> keys;
    // A do-while, because the stream already stands on its first row; the keys collected are 1, 2
    // and 3.
    do {
        keys << closing.field(0).toInteger();
    } while (closing.next());
    EXPECT_EQ(keys, (QList<qint64> {1, 2, 3}));
}

} // namespace

// Running procedures: arguments bound by name and converted by declared type, the result of the
// last row-returning statement, and all-or-nothing effects.
#include "hospitaldb/ProcedureRunner.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/SqliteSession.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace {

using hospitaldb::EngineError;

// Each test gets a fresh data folder, a session opened on it and an empty catalogue, so only
// procedures added here resolve. Members are built in declaration order, and owned needs folder's
// path, so folder must stay declared first.
class ProcedureRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One column per declared type, and Note NOT NULL so that a null first argument fails
        // inside the database.
        session.run(QStringLiteral("CREATE TABLE STATION.zzLine (Note TEXT NOT NULL, Amount MONEY, TransDate DATETIME, "
                                   "Qty INT, Flag BIT)"));
        // The three placeholder prefixes, ":", "@" and "$", all bind by parameter name; the
        // closing SELECT returns the row just inserted.
        add("zz_AddLine", R"(
-- Database: STATION
-- Parameters: Note, Amount MONEY, TransDate DATETIME, Qty INT, Flag BIT
INSERT INTO STATION.zzLine VALUES (:Note, :Amount, @TransDate, $Qty, :Flag);
SELECT * FROM STATION.zzLine WHERE rowid = last_insert_rowid();
)");
    }
    void add(const char *name, const char *text)
    {
        catalogue.addFile(QLatin1String(name) + QStringLiteral(".sql"), QString::fromUtf8(text));
    }
    hospitaldb::ResultSet run(const char *name, const QList<Value> &arguments = {})
    {
        return hospitaldb::ProcedureRunner::run(session, catalogue.resolve(QLatin1String(name)), arguments);
    }
    // Reads the stored type and value of a column of the table's one row as text, e.g.
    // "integer:3", or "null:" for a NULL, since IFNULL turns it into an empty string.
    QString raw(const char *column)
    {
        return folder
            .scalar(QStringLiteral("SELECT typeof(%1) || ':' || IFNULL(%1, '') FROM STATION.zzLine")
                        .arg(QLatin1String(column)))
            .toString();
    }

    TestDataFolder folder;
    std::unique_ptr<hospitaldb::ServerSession> owned {
        hospitaldb::ServerSession::open(hospitaldb::ServerAddress::fromText(folder.path()))};
    hospitaldb::ServerSession &session = *owned;
    hospitaldb::ProcedureCatalogue catalogue;
};

TEST_F(ProcedureRunnerTest, convertsArgumentsToTheStoredFormOfTheirType)
{
    const hospitaldb::ResultSet row
        = run("zz_AddLine",
              {QStringLiteral("x"), QStringLiteral("1,500.25"), QStringLiteral("12/05/2026 02:07:09 PM"),
               QStringLiteral("3"), QStringLiteral("True")});
    // "1,500.25" is read with its thousands separator and stored as an integer scaled by one
    // million: 1500.25 × 1,000,000 = 1500250000.
    EXPECT_EQ(raw("Amount"), QStringLiteral("integer:1500250000"));
    // The month-first date with a 12-hour time is stored as ISO text: 12/05/2026 02:07:09 PM
    // becomes 2026-12-05 14:07:09.
    EXPECT_EQ(raw("TransDate"), QStringLiteral("text:2026-12-05 14:07:09"));
    EXPECT_EQ(raw("Qty"), QStringLiteral("integer:3"));
    EXPECT_EQ(raw("Flag"), QStringLiteral("integer:1"));
    ASSERT_EQ(row.rowCount(), 1);
    // Read back, the stored integer turns into Money again, equal to 1500.25.
    EXPECT_EQ(row.value(0, 1), Value(*Money::parse(u"1500.25")));
    EXPECT_EQ(row.value(0, 2), Value(TestDataFolder::serverTime()));
}

TEST_F(ProcedureRunnerTest, missingTrailingArgumentsAreNullAndSurplusOnesFail)
{
    // One argument for five parameters: the other four are bound as NULL.
    run("zz_AddLine", {QStringLiteral("only")});
    EXPECT_EQ(raw("Amount"), QStringLiteral("null:"));
    EXPECT_EQ(raw("Flag"), QStringLiteral("null:"));
    try {
        run("zz_AddLine",
            {QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("1/1/2026"), QStringLiteral("1"),
             QStringLiteral("1"), QStringLiteral("surplus")});
        FAIL() << "six arguments for five parameters ran";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.number(), EngineError::TooManyArguments);
    }
}

TEST_F(ProcedureRunnerTest, aFailingCallLeavesNothingAndSaysWhy)
{
    // Each case pairs bad arguments with the text the error message must contain: a non-numeric
    // amount, a non-date, a fraction for an INT, and a null Note against NOT NULL. The empty
    // QString for TransDate in the third case gets past conversion, so the Qty is what fails.
    const QList<std::pair<QList<Value>, const char *>> failing {
        {{QStringLiteral("a"), QStringLiteral("twelve")}, "@Amount"},
        {{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("someday")}, "@TransDate"},
        {{QStringLiteral("a"), QStringLiteral("1"), QString(), QStringLiteral("1.5")}, "@Qty"},
        {{Value()}, "NOT NULL"},
    };
    for (const auto &[arguments, reason] : failing) {
        try {
            run("zz_AddLine", arguments);
            ADD_FAILURE() << reason << " was accepted";
        } catch (const EngineError &error) {
            EXPECT_NE(error.message().indexOf(QLatin1String(reason)), -1) << error.what();
        }
    }
    // None of the failing calls left a row or an open transaction behind.
    EXPECT_EQ(folder.count(QStringLiteral("STATION..zzLine")), 0);
    EXPECT_FALSE(session.inTransaction());
}

TEST_F(ProcedureRunnerTest, answersTheRowsOfTheLastStatementThatReturnsRows)
{
    add("zz_Rows", R"(
-- Database: NUCLEAR
-- Parameters: (none)
SELECT 1 AS First;
UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1;
SELECT ChargeSlip AS Last FROM tbNucSlip WHERE ChargeSlip < 0;
UPDATE tbNucSlip SET RequestNum = RequestNum + 1;
-- a trailing comment
)");
    // The result is taken from the last SELECT even though it matches no rows, and every statement
    // still runs: ChargeSlip 1 to 2 and RequestNum 1 to 2, so 2 × 10 + 2 = 22. The trailing
    // comment counts as no statement.
    const hospitaldb::ResultSet rows = run("zz_Rows");
    ASSERT_EQ(rows.columns().size(), 1);
    EXPECT_EQ(rows.columns()[0].name, QStringLiteral("Last"));
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip * 10 + RequestNum FROM tbNucSlip")), Value(qint64(22)));

    add("zz_NoRows", "-- Database: NUCLEAR\n-- Parameters: (none)\nUPDATE tbNucSlip SET RequestNum = 0;");
    // A body with no row-returning statement yields a result with no columns.
    EXPECT_FALSE(run("zz_NoRows").hasColumns());
}

// Each statement binds its own parameters, in its own order and spelling, from the call's arguments,
// and a later call binds them the same way with its own; a body naming a parameter the header does not
// declare fails every call, saying which.
TEST_F(ProcedureRunnerTest, bindsEachStatementsParametersByNameOnEveryCall)
{
    // ":qty", ":Note", ":NOTE" and ":Qty" all bind to the declared names whatever their case, and
    // the statements use them in different orders.
    add("zz_TwoStatements", R"(
-- Database: STATION
-- Parameters: Note, Amount MONEY, Qty INT
INSERT INTO STATION.zzLine (Qty, Note) VALUES (:qty, :Note);
INSERT INTO STATION.zzLine (Note, Amount, Qty) VALUES (:NOTE || '-2', :Amount, :Qty + 1);
SELECT Note, Qty FROM STATION.zzLine WHERE Note LIKE :Note || '%' ORDER BY Qty;
)");
    // The second call binds its own values, and the LIKE filter keeps each call to its own two
    // rows: for "a" they are "a" with Qty 1 and "a-2" with Qty 2.
    for (const auto &[note, qty] : {std::pair {"a", 1}, std::pair {"b", 7}}) {
        const hospitaldb::ResultSet rows
            = run("zz_TwoStatements", {QString::fromLatin1(note), QStringLiteral("2.50"), QString::number(qty)});
        ASSERT_EQ(rows.rowCount(), 2);
        EXPECT_EQ(rows.value(0, 0), Value(QString::fromLatin1(note)));
        EXPECT_EQ(rows.value(0, 1).toString(), QString::number(qty));
        EXPECT_EQ(rows.value(1, 0), Value(QString::fromLatin1(note) + QStringLiteral("-2")));
        EXPECT_EQ(rows.value(1, 1).toString(), QString::number(qty + 1));
    }
    EXPECT_EQ(folder.count(QStringLiteral("STATION..zzLine")), 4);

    add("zz_Undeclared",
        "-- Database: STATION\n-- Parameters: Note\nINSERT INTO STATION.zzLine (Note) VALUES (:Other);");
    // The failure is repeated on a second call, so it does not happen only the first time the body
    // is prepared.
    for (int call = 0; call < 2; ++call) {
        try {
            run("zz_Undeclared", {QStringLiteral("x")});
            ADD_FAILURE() << "a parameter the header does not declare was bound";
        } catch (const EngineError &error) {
            EXPECT_NE(error.message().indexOf(QLatin1String("'Other'")), -1) << error.what();
        }
    }
    // Neither undeclared-parameter call inserted anything.
    EXPECT_EQ(folder.count(QStringLiteral("STATION..zzLine")), 4);
}

TEST_F(ProcedureRunnerTest, refusesBodiesThatBreakTheCallersTransaction)
{
    add("zz_Commits", R"(
-- Database: NUCLEAR
-- Parameters: (none)
UPDATE tbNucSlip SET ChargeSlip = 50;
COMMIT;
)");
    add("zz_Stranger", R"(
-- Database: NUCLEAR
-- Parameters: Known
UPDATE tbNucSlip SET ChargeSlip = :Unknown;
)");
    // The caller opens the transaction itself, and both procedures run inside it.
    session.run(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_THROW(run("zz_Commits"), EngineError);
    EXPECT_THROW(run("zz_Stranger", {Value(7)}), EngineError);
    EXPECT_TRUE(session.inTransaction()) << "the caller's transaction is still open";
    session.run(QStringLiteral("COMMIT"));
    // Both failing bodies ran an UPDATE, yet after the caller commits ChargeSlip is still 1, so
    // neither change survived.
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(1)));
}

TEST_F(ProcedureRunnerTest, runsProceduresWrittenInCppAtomically)
{
    // A native procedure declares its parameters, Note and Fail, and receives the session and the
    // argument list; its insert comes before the possible throw.
    catalogue.add(hospitaldb::Procedure::native(
        QStringLiteral("NUCLEAR"), QStringLiteral("zz_Native"), {{QStringLiteral("Note")}, {QStringLiteral("Fail")}},
        [](hospitaldb::ServerSession &s, const QList<Value> &arguments) {
            s.run(QStringLiteral("INSERT INTO STATION.zzLine (Note) VALUES ('native')"));
            if (arguments[1].toBool()) {
                throw EngineError(1, QStringLiteral("refused"));
            }
            hospitaldb::ResultSet result;
            result.addColumn(QStringLiteral("Echo"));
            result.addRow({arguments[0]});
            return result;
        }));
    // The throw after the insert leaves no row, so the native body runs all or nothing like a SQL
    // one.
    EXPECT_THROW(run("zz_Native", {QStringLiteral("a"), Value(true)}), EngineError);
    EXPECT_EQ(folder.count(QStringLiteral("STATION..zzLine")), 0);
    // With Fail omitted it reads as false, and the result echoes the Note argument unchanged,
    // quote included.
    EXPECT_EQ(run("zz_Native", {QStringLiteral("b'")}).value(0, 0), Value(QStringLiteral("b'")));
    EXPECT_EQ(folder.count(QStringLiteral("STATION..zzLine")), 1);
}

} // namespace

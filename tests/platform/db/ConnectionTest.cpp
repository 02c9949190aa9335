// Connections: opening from a connection string, statements and procedures with bound values,
// typed values by declared column type.
#include "platform/db/Connection.h"

#include "hospitaldb/ProcedureCatalogue.h"
#include "platform/db/DbError.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace {

// A procedure that stores a note and answers it, for the pass-through tests.
void addNoteProcedure()
{
    // This static is initialised once per process, so the procedure file is added to the shared
    // catalogue on the first SetUp only, even though every test calls this.
    static const bool added = [] {
        // The header lines name the database and the parameters, and only Amount is declared
        // MONEY. IS NOT DISTINCT FROM also matches a null Note, so the SELECT answers every stored
        // row with the same note.
        hospitaldb::ProcedureCatalogue::instance().addFile(QStringLiteral("zz_AddNote.sql"), QStringLiteral(R"(
-- Database: STATION
-- Parameters: Note, Amount MONEY
INSERT INTO STATION.zzNote (Note, Amount) VALUES (:Note, :Amount);
SELECT Note, Amount FROM STATION.zzNote WHERE Note IS NOT DISTINCT FROM :Note;
)"));
        return true;
    }();
    (void)added;
}

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addNoteProcedure();
        // Each test has its own TestDataFolder, so the table is created again for every test.
        db().execute(QStringLiteral("CREATE TABLE STATION..zzNote (Note TEXT, Amount MONEY)"));
    }
    db::Connection &db() { return folder.connection(); }

    TestDataFolder folder;
};

TEST_F(ConnectionTest, opensASecondConnectionFromTheConnectionString)
{
    // Setting 41 here lets the second connection prove that it reads the same data, rather than
    // only opening.
    db().execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ?"), {Value(41)});

    // ConnectionString() must round-trip: the new connection is open (State 1) and reports the
    // default database in upper case.
    db::Connection other(db().ConnectionString());
    EXPECT_EQ(other.State(), 1);
    EXPECT_EQ(other.DefaultDatabase(), QStringLiteral("NUCLEAR"));
    EXPECT_EQ(other.open(QStringLiteral("SELECT chargeslip FROM tbNucSlip")).field(QStringLiteral("ChargeSlip")),
              Value(qint64(41)));

    other.Close();
    EXPECT_EQ(other.State(), 0);
    // try/catch is used instead of EXPECT_THROW so that the error's number can be checked. Closing
    // other must leave the fixture's connection open.
    try {
        other.execute(QStringLiteral("SELECT 1"));
        FAIL() << "a closed connection ran a statement";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.number(), db::DbError::ObjectClosed);
    }
    EXPECT_EQ(db().State(), 1);
}

TEST_F(ConnectionTest, refusesMissingFoldersAndOtherDefaultDatabases)
{
    // A missing folder throws in the constructor. BILLING is refused as the default database,
    // while "Nuclear" is accepted and stored as "NUCLEAR".
    EXPECT_THROW(db::Connection(folder.path() + QStringLiteral("/nowhere")), db::DbError);
    EXPECT_THROW(db().setDefaultDatabase(QStringLiteral("BILLING")), db::DbError);
    db().setDefaultDatabase(QStringLiteral("Nuclear"));
    EXPECT_EQ(db().DefaultDatabase(), QStringLiteral("NUCLEAR"));
}

TEST_F(ConnectionTest, textsWithQuotesAndSqlPassThroughUnchanged)
{
    // Quotes, semicolons, SQL fragments and non-ASCII characters must all come back unchanged,
    // both as procedure arguments and as bound values. tbNucSlip still having one row shows that
    // none of the texts ran as SQL.
    const QStringList texts {QStringLiteral("O'Brien"),
                             QStringLiteral("a;b"),
                             QStringLiteral("'; DROP TABLE tbNucSlip; --"),
                             QStringLiteral("x') OR 1=1 --"),
                             QStringLiteral("SELECT * FROM tbNucSlip"),
                             QStringLiteral("Ma\u00f1o \u201cq\u201d")};
    for (const QString &text : texts) {
        const db::Recordset called
            = db().call(QStringLiteral("STATION..zz_AddNote"), {text, QStringLiteral("1,500.25")});
        EXPECT_EQ(called.field(QStringLiteral("note")).toString(), text);
        EXPECT_EQ(called.field(QStringLiteral("Amount")), Value(*Money::parse(u"1500.25")));

        db().execute(QStringLiteral("INSERT INTO STATION..zzNote (Note) VALUES (?)"), {text});
        const db::Recordset read
            = db().open(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..zzNote WHERE Note = ?"), {text});
        // For each text there are two rows: one stored by the procedure and one by the INSERT.
        // This holds because every text is distinct.
        EXPECT_EQ(read.field(0), Value(qint64(2))) << text.toStdString();
    }
    EXPECT_EQ(folder.count(QStringLiteral("tbNucSlip")), 1);
}

TEST_F(ConnectionTest, readsValuesByTheColumnsDeclaredType)
{
    // Values are read by declared type: VARCHAR gives text, INT gives qint64, DECIMAL and MONEY
    // give Money, DATETIME gives QDateTime and BIT gives bool. Text inputs such as "1,234.57" and
    // the date string are converted on insert.
    db().execute(QStringLiteral("CREATE TABLE BILLING..zzTyped (Name VARCHAR(20), Qty INT, Amount DECIMAL(12,2), "
                                "Paid MONEY, TransDate DATETIME, Flag BIT)"));
    folder.insert(QStringLiteral("BILLING..zzTyped"),
                  {{QStringLiteral("Name"), QStringLiteral("X")},
                   {QStringLiteral("Qty"), QStringLiteral("3")},
                   {QStringLiteral("Amount"), QStringLiteral("1,234.57")},
                   {QStringLiteral("Paid"), Value(Money::fromInteger(2))},
                   {QStringLiteral("TransDate"), QStringLiteral("12/05/2026 02:07:09 PM")},
                   {QStringLiteral("Flag"), Value(true)}});
    // Database, table and field names all match whatever their case: Billing against BILLING, NAME
    // against Name.
    const db::Recordset row = db().open(QStringLiteral("SELECT * FROM Billing..zzTyped"));
    EXPECT_EQ(row.field(QStringLiteral("NAME")), Value(QStringLiteral("X")));
    EXPECT_EQ(row.field(QStringLiteral("Qty")), Value(qint64(3)));
    EXPECT_EQ(row.field(QStringLiteral("Amount")), Value(*Money::parse(u"1234.57")));
    EXPECT_EQ(row.field(QStringLiteral("Paid")), Value(Money::fromInteger(2)));
    EXPECT_EQ(row.field(QStringLiteral("TransDate")), Value(TestDataFolder::serverTime()));
    EXPECT_EQ(row.field(QStringLiteral("Flag")), Value(true));
    // 1234.57 × 1,000,000 = 1,234,570,000, so the raw stored integer shows the millionths scale.
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT CAST(Amount AS INTEGER) FROM BILLING.zzTyped")).toInteger(),
              1234570000)
        << "money is stored as millionths";
}

TEST_F(ConnectionTest, moneySumsStayExactToTheCentavo)
{
    // Ten additions of 0.10 plus 1234.57 must total exactly 1235.57. The third argument to open
    // gives the SUM alias the Money type, since an aggregate has no declared column type; the key
    // "total" matches "Total" whatever its case.
    for (int i = 0; i < 10; ++i) {
        db().call(QStringLiteral("STATION..zz_AddNote"), {QStringLiteral("n"), QStringLiteral("0.10")});
    }
    db().call(QStringLiteral("STATION..zz_AddNote"), {QStringLiteral("n"), QStringLiteral("1234.57")});
    const db::Recordset total = db().open(QStringLiteral("SELECT SUM(Amount) AS Total FROM STATION..zzNote"), {},
                                          {{QStringLiteral("total"), db::ColumnType::Money}});
    EXPECT_EQ(total.field(QStringLiteral("Total")), Value(*Money::parse(u"1235.57")));
}

TEST_F(ConnectionTest, getdateAnswersTheServerClock)
{
    // getdate() answers the folder's fixed server time, not the wall clock. It works through both
    // open and execute, with a bracketed alias that contains a space.
    const db::Recordset now = db().open(QStringLiteral("select getdate() as [server date]"));
    EXPECT_EQ(now.field(QStringLiteral("server date")), Value(TestDataFolder::serverTime()));
    EXPECT_EQ(db().execute(QStringLiteral("select GETDATE() AS Tdate")).field(QStringLiteral("Tdate")).toDateTime(),
              TestDataFolder::serverTime());
}

TEST_F(ConnectionTest, refusesWhatIsNotOneBoundStatement)
{
    struct Refused
    {
        QString sql;
        QList<Value> values;
    };
    // The refused cases are: two statements, transaction control, a placeholder with no value, a
    // value with no placeholder, and an unknown table. Afterwards tbNucSlip keeps its one row and
    // no transaction is left open.
    const QList<Refused> cases {
        {QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = 5; DELETE FROM tbNucSlip"), {}},
        {QStringLiteral("BEGIN TRANSACTION"), {}},
        {QStringLiteral("COMMIT"), {}},
        {QStringLiteral("SELECT * FROM tbNucSlip WHERE ChargeSlip = ?"), {}},
        {QStringLiteral("SELECT * FROM tbNucSlip"), {Value(1)}},
        {QStringLiteral("SELECT * FROM nowhere"), {}},
    };
    for (const Refused &refused : cases) {
        EXPECT_THROW(db().execute(refused.sql, refused.values), db::DbError) << refused.sql.toStdString();
    }
    EXPECT_EQ(folder.count(QStringLiteral("tbNucSlip")), 1);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(ConnectionTest, procedureCallsResolveAndFillMissingArguments)
{
    // A missing trailing argument is null: the amount.
    const db::Recordset row = db().call(QStringLiteral("zz_addnote"), {QStringLiteral("only a note")});
    EXPECT_TRUE(row.field(QStringLiteral("Amount")).isNull());

    // The error detail must name the unknown procedure. After that, too many arguments and a
    // non-money text for a MONEY parameter both throw. Only the first call's row stays in zzNote.
    try {
        db().call(QStringLiteral("sp_NoSuchProcedure"), {});
        FAIL() << "an unknown procedure ran";
    } catch (const db::DbError &error) {
        EXPECT_NE(error.detail().indexOf(QStringLiteral("sp_NoSuchProcedure")), -1);
    }
    EXPECT_THROW(
        db().call(QStringLiteral("zz_AddNote"), {QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("x")}),
        db::DbError);
    EXPECT_THROW(db().call(QStringLiteral("zz_AddNote"), {QStringLiteral("a"), QStringLiteral("not money")}),
                 db::DbError);
    EXPECT_EQ(folder.count(QStringLiteral("STATION..zzNote")), 1);
}

TEST_F(ConnectionTest, procedureWithoutRowsGivesAClosedRecordset)
{
    // A procedure that returns no rows gives a closed recordset (State 0), and asking it for Eof
    // throws. Its update still took effect, leaving ChargeSlip at 2.
    const db::Recordset none = db().call(QStringLiteral("sp_Nuclear_IncRefNum"));
    EXPECT_EQ(none.State(), 0);
    EXPECT_THROW(none.Eof(), db::DbError);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(2)));
}

} // namespace

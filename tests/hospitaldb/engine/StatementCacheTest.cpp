// Statements a session keeps prepared: each run takes its own values and parameter types, a table that
// changed shape or a statement the server dropped is prepared afresh (inside a transaction the run fails
// and the transaction is undone as after any failure), and each connection keeps its own. Savepoint
// releases a server holds back for the next command keep their order.
#include "hospitaldb/EngineError.h"
#include "hospitaldb/ResultSet.h"
#include "hospitaldb/ServerSession.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using hospitaldb::ColumnType;
using hospitaldb::EngineError;
using hospitaldb::ServerSession;
using hospitaldb::TransactionState;

class StatementCache : public ::testing::Test
{
protected:
    std::unique_ptr<ServerSession> open()
    {
        return ServerSession::open(hospitaldb::ServerAddress::fromText(folder.path()));
    }

    // Every row of a statement, its columns' values joined by "|".
    static QStringList rows(ServerSession &session, const QString &sql, const QVariantList &values = {},
                            ColumnType declared = ColumnType::Unknown)
    {
        const std::unique_ptr<hospitaldb::Statement> statement = session.prepare(sql);
        for (int i = 0; i < values.size(); ++i) {
            statement->bind(i + 1, values[i], declared);
        }
        QStringList lines;
        while (statement->step()) {
            QStringList line;
            for (int c = 0; c < statement->columnCount(); ++c) {
                line << statement->stored(c).toString();
            }
            lines << line.join(QLatin1Char('|'));
        }
        return lines;
    }

    // This session's statements prepared on the server (PostgreSQL), those of one text or all.
    static int preparedOnServer(ServerSession &session, const QString &text = QString())
    {
        const QStringList found = rows(session,
                                       QStringLiteral("SELECT count(*) FROM pg_prepared_statements "
                                                      "WHERE statement = ? OR ? = ''"),
                                       {text, text});
        return found.value(0).toInt();
    }

    QString table(const ServerSession &session, const QString &name) const
    {
        return session.qualifiedTable(QStringLiteral("STATION"), name);
    }

    TestDataFolder folder;
};

TEST_F(StatementCache, OneTextRunsWithEachRunsValuesAndParameterTypes)
{
    const auto session = open();
    const QString sql = QStringLiteral("SELECT ? AS Value");
    EXPECT_EQ(rows(*session, sql, {qlonglong(5)}, ColumnType::Integer).value(0), QStringLiteral("5"));
    // Taken as text this time: a statement kept for an integer parameter would refuse "abc".
    EXPECT_EQ(rows(*session, sql, {QStringLiteral("abc")}, ColumnType::Text).value(0), QStringLiteral("abc"));
    EXPECT_EQ(rows(*session, sql, {qlonglong(7)}, ColumnType::Integer).value(0), QStringLiteral("7"));
    EXPECT_EQ(rows(*session, sql, {QVariant()}, ColumnType::Integer), QStringList {QString()});
    if (TestDataFolder::onServer()) {
        EXPECT_EQ(preparedOnServer(*session, QStringLiteral("SELECT $1 AS Value")), 2);
    }
}

TEST_F(StatementCache, EachRunReadsItsColumnsWithItsCallersTypes)
{
    const auto session = open();
    const QString sql = QStringLiteral("SELECT 5 AS Amount, '2026-12-05' AS Day");
    // The columns' types and the day as read, on the one statement the session keeps for the text.
    const auto read = [&](const hospitaldb::ColumnTypes &given) {
        const std::unique_ptr<hospitaldb::Statement> statement = session->prepare(sql);
        const hospitaldb::ResultSet rows = hospitaldb::ResultSet::readAll(*statement, given);
        return std::tuple {rows.columns().value(0).type, rows.columns().value(1).type, rows.value(0, 1)};
    };
    const hospitaldb::ColumnTypes money {{QStringLiteral("amount"), ColumnType::Money}};
    const hospitaldb::ColumnTypes both {{QStringLiteral("amount"), ColumnType::Integer},
                                        {QStringLiteral("day"), ColumnType::DateTime}};
    const auto [amount, day, text] = read({});
    EXPECT_NE(day, ColumnType::DateTime);
    EXPECT_EQ(text, Value(QStringLiteral("2026-12-05")));
    EXPECT_EQ(read(money), std::tuple(ColumnType::Money, day, text));
    EXPECT_EQ(read(both),
              std::tuple(ColumnType::Integer, ColumnType::DateTime, Value(QDateTime(QDate(2026, 12, 5), QTime(0, 0)))));
    // Without types again: the engine's own, not those of a run before.
    EXPECT_EQ(read({}), std::tuple(amount, day, text));
    EXPECT_EQ(read(money), std::tuple(ColumnType::Money, day, text));
}

// A field read straight into the program's value reads as its stored form does, for every kind of field
// and every column type.
TEST_F(StatementCache, AFieldReadAsAValueReadsAsItsStoredForm)
{
    const auto session = open();
    const std::unique_ptr<hospitaldb::Statement> statement = session->prepare(
        QStringLiteral("SELECT 42 AS I, -7 AS J, 0 AS Z, 1.5 AS R, 'abc' AS T, '2026-12-05 14:07:09' AS D, "
                       "'2026-12-05' AS E, '12/05/2026 02:07:09 PM' AS P, '12/05/2026 02:07:09 pm' AS Q, "
                       "'13/05/2026 02:07:09 PM' AS X, '1,500.25' AS M, '' AS B, NULL AS N, 1 = 1 AS F, "
                       "-9223372036854775807 - 1 AS G"));
    ASSERT_TRUE(statement->step());
    for (int column = 0; column < statement->columnCount(); ++column) {
        for (const ColumnType type : {ColumnType::Unknown, ColumnType::Text, ColumnType::Integer, ColumnType::Money,
                                      ColumnType::DateTime, ColumnType::Bit}) {
            EXPECT_EQ(statement->value(column, type), hospitaldb::toValue(statement->stored(column), type))
                << statement->columnName(column).toStdString() << " as " << int(type);
        }
    }
    EXPECT_EQ(statement->value(7, ColumnType::DateTime), Value(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9))));
    // Integers as the engine holds them, the smallest too, and as texts.
    EXPECT_EQ(statement->stored(1), QVariant(qlonglong(-7)));
    EXPECT_EQ(statement->value(14, ColumnType::Integer), Value(std::numeric_limits<qint64>::min()));
    EXPECT_EQ(statement->value(14, ColumnType::Text), Value(QStringLiteral("-9223372036854775808")));
    EXPECT_EQ(statement->value(1, ColumnType::Text), Value(QStringLiteral("-7")));
    statement->reset();
}

TEST_F(StatementCache, ATableThatChangedShapeIsReadInItsNewShape)
{
    const auto session = open();
    const QString shape = table(*session, QStringLiteral("zzShape"));
    const QString log = table(*session, QStringLiteral("zzLog"));
    session->run(QStringLiteral("CREATE TABLE %1 (A INTEGER); INSERT INTO %1 VALUES (1); CREATE TABLE %2 (N INTEGER)")
                     .arg(shape, log));
    const QString all = QStringLiteral("SELECT * FROM %1").arg(shape);
    EXPECT_EQ(rows(*session, all), QStringList {QStringLiteral("1")});

    session->run(QStringLiteral("DROP TABLE %1; CREATE TABLE %1 (A INTEGER, B TEXT); INSERT INTO %1 VALUES (2, 'x')")
                     .arg(shape));
    EXPECT_EQ(rows(*session, all), QStringList {QStringLiteral("2|x")});

    // Inside a transaction: on the server the run fails and only a rollback may follow; whatever the
    // transaction wrote is undone, and the next run reads the new shape.
    session->run(QStringLiteral("DROP TABLE %1; CREATE TABLE %1 (A INTEGER, B TEXT, C TEXT); "
                                "INSERT INTO %1 VALUES (3, 'y', 'z')")
                     .arg(shape));
    session->begin(true);
    rows(*session, QStringLiteral("INSERT INTO %1 VALUES (?)").arg(log), {qlonglong(1)});
    if (TestDataFolder::onServer()) {
        EXPECT_THROW(rows(*session, all), EngineError);
        EXPECT_EQ(session->transactionState(), TransactionState::Failed);
        session->rollback();
        EXPECT_EQ(rows(*session, QStringLiteral("SELECT count(*) AS N FROM %1").arg(log)).value(0),
                  QStringLiteral("0"));
    } else {
        EXPECT_EQ(rows(*session, all).value(0), QStringLiteral("3|y|z"));
        session->rollback();
    }
    EXPECT_EQ(rows(*session, all), QStringList {QStringLiteral("3|y|z")});
}

TEST_F(StatementCache, AStatementTheServerDroppedIsPreparedAgain)
{
    if (!TestDataFolder::onServer()) {
        GTEST_SKIP() << "the server's prepared statements";
    }
    const auto session = open();
    const QString log = table(*session, QStringLiteral("zzLog"));
    session->run(QStringLiteral("CREATE TABLE %1 (N INTEGER)").arg(log));
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (?)").arg(log);
    const QString count = QStringLiteral("SELECT count(*) AS N FROM %1").arg(log);
    rows(*session, insert, {qlonglong(1)});
    EXPECT_EQ(rows(*session, count).value(0), QStringLiteral("1"));

    session->run(QStringLiteral("DEALLOCATE ALL"));
    rows(*session, insert, {qlonglong(2)});
    EXPECT_EQ(rows(*session, count).value(0), QStringLiteral("2"));

    session->begin(true);
    rows(*session, insert, {qlonglong(3)});
    session->run(QStringLiteral("DEALLOCATE ALL"));
    EXPECT_THROW(rows(*session, insert, {qlonglong(4)}), EngineError);
    EXPECT_EQ(session->transactionState(), TransactionState::Failed);
    session->rollback();
    EXPECT_EQ(rows(*session, count).value(0), QStringLiteral("2"));
    rows(*session, insert, {qlonglong(5)});
    EXPECT_EQ(rows(*session, QStringLiteral("SELECT sum(N) AS N FROM %1").arg(log)).value(0), QStringLiteral("8"));
}

TEST_F(StatementCache, EachConnectionKeepsItsOwnStatements)
{
    const auto first = open();
    const auto second = open();
    const QString sql = QStringLiteral("SELECT ? + 1 AS Next");
    for (qlonglong i = 0; i < 3; ++i) {
        EXPECT_EQ(rows(*first, sql, {i}, ColumnType::Integer).value(0), QString::number(i + 1));
        EXPECT_EQ(rows(*second, sql, {i * 10}, ColumnType::Integer).value(0), QString::number(i * 10 + 1));
    }
    if (!TestDataFolder::onServer()) {
        return;
    }
    const QString numbered = QStringLiteral("SELECT $1 + 1 AS Next");
    EXPECT_EQ(preparedOnServer(*first, numbered), 1);
    EXPECT_EQ(preparedOnServer(*second, numbered), 1);
    // A failure in one connection's transaction leaves the other's statements as they were.
    first->begin(true);
    first->run(QStringLiteral("DEALLOCATE ALL"));
    EXPECT_THROW(rows(*first, sql, {qlonglong(1)}, ColumnType::Integer), EngineError);
    second->begin(true);
    EXPECT_EQ(rows(*second, sql, {qlonglong(41)}, ColumnType::Integer).value(0), QStringLiteral("42"));
    second->commit();
    first->rollback();
    EXPECT_EQ(preparedOnServer(*second, numbered), 1);
    EXPECT_EQ(rows(*first, sql, {qlonglong(2)}, ColumnType::Integer).value(0), QStringLiteral("3"));
}

TEST_F(StatementCache, KeepsAtMostFourHundredStatements)
{
    if (!TestDataFolder::onServer()) {
        GTEST_SKIP() << "the server's prepared statements";
    }
    const auto session = open();
    for (int i = 0; i < 450; ++i) {
        ASSERT_EQ(rows(*session, QStringLiteral("SELECT %1 AS N").arg(i)).value(0), QString::number(i));
    }
    EXPECT_LE(preparedOnServer(*session), 401);
    // A text whose statement was freed runs again.
    EXPECT_EQ(rows(*session, QStringLiteral("SELECT 0 AS N")).value(0), QStringLiteral("0"));
}

// A caller passing the same string again gets the statement of its text, also after changing the
// string in place; a statement left open while its text is dropped from the session's cache runs again,
// and what it prepared is freed with the texts dropped after.
TEST_F(StatementCache, EachRunTakesTheTextItsStringHoldsThen)
{
    const auto session = open();
    QString sql = QString::fromLatin1("SELECT 1 AS N");
    EXPECT_EQ(rows(*session, sql).value(0), QStringLiteral("1"));
    EXPECT_EQ(rows(*session, sql).value(0), QStringLiteral("1"));
    sql[7] = QLatin1Char('2');
    EXPECT_EQ(rows(*session, sql).value(0), QStringLiteral("2"));
    sql.chop(6);
    sql += QStringLiteral("3 AS N");
    EXPECT_EQ(rows(*session, sql).value(0), QStringLiteral("3"));
    EXPECT_EQ(rows(*session, QString::fromLatin1("SELECT 1 AS N")).value(0), QStringLiteral("1"));

    if (!TestDataFolder::onServer()) {
        return;
    }
    const std::unique_ptr<hospitaldb::Statement> open = session->prepare(QString::fromLatin1("SELECT ? + 1 AS Next"));
    const auto next = [&](qlonglong value) {
        open->bind(1, value, ColumnType::Integer);
        const bool stepped = open->step();
        const QString answer = stepped ? open->stored(0).toString() : QString();
        open->reset();
        return answer;
    };
    EXPECT_EQ(next(1), QStringLiteral("2"));
    for (int i = 0; i < 450; ++i) {
        ASSERT_EQ(rows(*session, QStringLiteral("SELECT %1 AS N").arg(i)).value(0), QString::number(i));
    }
    EXPECT_EQ(next(5), QStringLiteral("6"));
    EXPECT_EQ(rows(*session, QString::fromLatin1("SELECT ? + 1 AS Next"), {qlonglong(9)}, ColumnType::Integer),
              QStringList {QStringLiteral("10")});
    for (int i = 0; i < 450; ++i) {
        ASSERT_EQ(rows(*session, QStringLiteral("SELECT %1 AS M").arg(i)).value(0), QString::number(i));
    }
    EXPECT_EQ(next(7), QStringLiteral("8"));
    EXPECT_LE(preparedOnServer(*session), 402);
}

// A save's procedure calls nest savepoints of one name: a release held back must still reach the server
// before the rollback to the outer one, or the rollback would undo only the inner call.
TEST_F(StatementCache, ReleasedSavepointsKeepTheirOrder)
{
    const auto session = open();
    const QString log = table(*session, QStringLiteral("zzLog"));
    session->run(QStringLiteral("CREATE TABLE %1 (N INTEGER)").arg(log));
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (?)").arg(log);
    const QString count = QStringLiteral("SELECT count(*) AS N FROM %1").arg(log);
    const QString name = QStringLiteral("procedure_call");
    session->begin(true);
    session->savepoint(name);
    rows(*session, insert, {qlonglong(1)});
    session->savepoint(name);
    rows(*session, insert, {qlonglong(2)});
    session->release(name);
    session->rollbackTo(name);
    session->release(name);
    EXPECT_EQ(rows(*session, count).value(0), QStringLiteral("0"));
    session->savepoint(name);
    rows(*session, insert, {qlonglong(3)});
    session->release(name);
    session->savepoint(name);
    rows(*session, insert, {qlonglong(4)});
    session->release(name);
    EXPECT_EQ(session->transactionState(), TransactionState::Active);
    session->commit();
    EXPECT_EQ(session->transactionState(), TransactionState::None);
    EXPECT_EQ(rows(*session, QStringLiteral("SELECT sum(N) AS N FROM %1").arg(log)).value(0), QStringLiteral("7"));
    // A release held back when the transaction is rolled back goes with it.
    session->begin(true);
    session->savepoint(name);
    rows(*session, insert, {qlonglong(5)});
    session->release(name);
    session->rollback();
    EXPECT_EQ(rows(*session, count).value(0), QStringLiteral("2"));
}

} // namespace

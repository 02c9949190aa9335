// The wait for a statement's answer on the server, where it decides: a statement the server works on is
// left to finish whatever the handler would say; one that waits for another session's lock is asked about
// and given up when the handler says so; a wait found over while the statement works is said to be over;
// a server that cannot be asked leaves the user a way out.
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/internal/Libpq.h"
#include "hospitaldb/internal/PostgresConnection.h"
#include "hospitaldb/internal/PostgresResults.h"
#include "support/TestDataFolder.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>

namespace {

using hospitaldb::libpq;
using namespace hospitaldb::postgres;

void exec(Connection &connection, const char *sql)
{
    PGresult *result = libpq().PQexec(connection.handle(), sql);
    const ExecStatusType status = libpq().PQresultStatus(result);
    EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        << sql << ": " << libpq().PQerrorMessage(connection.handle());
    libpq().PQclear(result);
}

TEST(LockWaitDecision, OnlyAStatementThatWaitsForALockIsShownAndGivenUp)
{
    if (!TestDataFolder::onServer()) {
        GTEST_SKIP() << "a data folder's waits are its writer queue's";
    }
    TestDataFolder folder;
    const QString setUp = QStringLiteral("SET search_path = nuclear, vintrel");
    {
        Connection maker(folder.path(), setUp);
        exec(maker, "CREATE TABLE wait_over (seen int); CREATE TABLE scratch (x int)");
    }
    // Works for a while after the counter row's lock comes, until the wait's end has been said.
    const char *waitsThenWorks
        = "DO $$ BEGIN UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1; "
          "FOR i IN 1..400 LOOP EXIT WHEN EXISTS (SELECT FROM wait_over); PERFORM pg_sleep(0.05); END LOOP; END $$";
    const QString unreachable = QStringLiteral("host=/nonexistent port=1 dbname=none connect_timeout=2");
    const struct
    {
        const char *name;
        bool locked; // another session holds the counter row
        const char *sql;
        bool askable; // the server can be asked whether the statement waits
        bool goesOn; // the handler's answer
        int calls; // of the handler
        int ends; // of the wait, said while the statement goes on
        bool givenUp;
    } cases[] = {
        {"the server's own work, longer than the first question", false, "SELECT pg_sleep(0.6)", true, false, 0, 0,
         false},
        {"another session's row lock", true, "UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1", true, false, 1, 0,
         true},
        {"a row lock that comes, then work", true, waitsThenWorks, true, true, -1, 1, false},
        {"a server that cannot be asked", false, "SELECT pg_sleep(0.6)", false, false, 1, 0, true},
    };
    for (const auto &c : cases) {
        Connection holder(folder.path(), setUp);
        if (c.locked) {
            exec(holder, "BEGIN");
            exec(holder, "UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1");
        }
        const auto handlers = hospitaldb::ServerSession::open(hospitaldb::ServerAddress::fromText(folder.path()));
        int calls = 0;
        int ends = 0;
        handlers->setLockWaitHandler(
            [&](int) {
                if (++calls == 1 && c.locked && c.goesOn) {
                    exec(holder, "ROLLBACK");
                }
                return c.goesOn;
            },
            {},
            [&] {
                ++ends;
                exec(holder, "INSERT INTO wait_over VALUES (1)");
            });
        Connection waiter(folder.path(), setUp);
        Answers answers(waiter.handle(), c.askable ? folder.path() : unreachable, *handlers);
        exec(waiter, "BEGIN");
        exec(waiter, "INSERT INTO scratch VALUES (1)");
        answers.expect(true);
        ASSERT_TRUE(libpq().PQsendQueryParams(waiter.handle(), c.sql, 0, nullptr, nullptr, nullptr, nullptr, 0))
            << c.name;
        const Result answer(answers.last());
        const ExecStatusType status = libpq().PQresultStatus(answer.get());
        if (c.givenUp) {
            EXPECT_EQ(QByteArray(libpq().PQresultErrorField(answer.get(), PG_DIAG_SQLSTATE)), "57014") << c.name;
        } else {
            EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << c.name;
        }
        EXPECT_EQ(answers.gaveUp(), c.givenUp) << c.name;
        if (c.calls >= 0) {
            EXPECT_EQ(calls, c.calls) << c.name;
        } else {
            EXPECT_GE(calls, 1) << c.name;
        }
        EXPECT_EQ(ends, c.ends) << c.name;
        exec(waiter, "ROLLBACK");
        if (c.locked && !c.goesOn) {
            exec(holder, "ROLLBACK");
        }
    }
}

} // namespace

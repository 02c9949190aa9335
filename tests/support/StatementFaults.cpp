// Proving an operation all or nothing.
#include "support/StatementFaults.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/StatementFault.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

int failEachStatementInTurn(TestDataFolder &data, db::Connection &connection, const std::function<void()> &operation)
{
    // The snapshot every failed attempt is checked against; it is taken once, so each attempt must
    // also leave the data as the next attempt finds it.
    const QString before = data.contents();
    int step = 1;
    for (; step < 200; ++step) {
        db::failNthStatement(step);
        try {
            operation();
        } catch (const db::DbError &error) {
            EXPECT_EQ(error.number(), db::DbError::InjectedFault);
            EXPECT_EQ(data.contents(), before) << "after a failure at statement " << step;
            EXPECT_FALSE(connection.inTransaction());
            continue;
        }
        break;
    }
    db::clearStatementFault();
    // The last step ran through, so one fewer were failed: running through at step 1 answers 0, at
    // step 4 answers 3.
    return step - 1;
}

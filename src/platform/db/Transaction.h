// A transaction scope on a connection: begins at once (IMMEDIATE), rolls back unless committed.
#pragma once

#include "platform/db/Connection.h"

namespace db {

class Transaction
{
public:
    // wholeOnly: the work is saved whole or not at all, and the caller goes on after no failed
    // statement inside it; statements may then reach a server without waiting for each answer, so a
    // failure may be reported by a later statement or the commit.
    explicit Transaction(Connection &connection, bool wholeOnly = false);
    // Rolls back when commit() was not reached; never throws.
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Throws DbError EngineRolledBack when the engine already rolled back by itself.
    void commit();

private:
    Connection m_connection;
    bool m_done = false;
};

} // namespace db

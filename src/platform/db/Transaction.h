// A transaction scope on a connection: begins at once (IMMEDIATE), rolls back unless committed.
#pragma once

#include "platform/db/Connection.h"

namespace db {

class Transaction
{
public:
    explicit Transaction(Connection &connection);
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

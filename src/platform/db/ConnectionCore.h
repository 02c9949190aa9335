// The state one connection shares with its copies and its recordsets: the engine session and
// the transaction. Internal to the adapter.
#pragma once

#include "hospitaldb/EngineError.h"
#include "platform/db/DbError.h"

#include <QString>
#include <memory>

namespace hospitaldb {
class ServerSession;
}

namespace db {

class ConnectionCore
{
public:
    ConnectionCore();
    ~ConnectionCore();
    ConnectionCore(const ConnectionCore &) = delete;
    ConnectionCore &operator=(const ConnectionCore &) = delete;

    // Opens a session on a data folder or a server (a libpq connection string).
    void open(const QString &location);
    // Rolls back an open transaction, then closes.
    void close();
    bool isOpen() const { return m_session != nullptr; }
    // The data folder or the server's connection string.
    const QString &location() const { return m_location; }

    // The engine session; throws DbError(ObjectClosed) when closed.
    hospitaldb::ServerSession &session();
    // Run before every statement: the connection is open, an open transaction is still alive
    // on the engine, and the fault switch does not fire.
    void beforeStatement();

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // How many connections of the process have a transaction open.
    static int openTransactions();

private:
    void setInTransaction(bool open);
    // When the engine rolled back by itself: ends our record of the transaction and throws.
    void checkTransactionAlive();
    static DbError engineRolledBack();

    std::unique_ptr<hospitaldb::ServerSession> m_session;
    QString m_location;
    bool m_inTransaction = false;
};

// Runs f, turning the engine's failures into DbError.
template<class F> decltype(auto) translated(F &&f)
{
    try {
        return f();
    } catch (const hospitaldb::EngineError &error) {
        throw DbError(error);
    }
}

} // namespace db

// The state one connection shares with its copies and its recordsets: the engine session and
// the transaction. Internal to the adapter.
#pragma once

#include "hospitaldb/EngineError.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace hospitaldb {
class ResultStream;
class ServerSession;
} // namespace hospitaldb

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
    // A statement of the program in the session's engine's SQL (Dialect::forEngine), with its rows locked
    // for update when `lockRows` asks (Dialect::lockedForUpdate), kept by its text: the program runs the
    // same few hundred statements over and over. A statement that begins or ends a transaction is refused
    // (DbError NotAllowed): that is the connection's own work.
    QString forEngine(const QString &sql, bool lockRows = false);
    // Run before every statement: a row stream being read gives up the session, the connection is
    // open, an open transaction is still alive on the engine, and the fault switch does not fire.
    void beforeStatement();

    // The row stream whose statement the engine is stepping; anything else run on the session first
    // has it read its remaining rows into memory.
    void streamStarted(hospitaldb::ResultStream *stream);
    void streamEnded(hospitaldb::ResultStream *stream) noexcept;

    // wholeOnly: see Transaction.
    void begin(bool wholeOnly = false);
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // How many connections of the process have a transaction open.
    static int openTransactions();

    // Runs engine work on this connection. The engine's failures become DbError naming the database
    // concerned; a damaged database stops all writing for the rest of the program's run.
    template<class F> decltype(auto) engine(F &&f)
    {
        const LockWaitEnd end {*this};
        try {
            return f();
        } catch (const hospitaldb::EngineError &error) {
            fail(error);
        }
    }
    [[noreturn]] void fail(const hospitaldb::EngineError &error);

    // Lets writing go on again; for tests.
    static void resumeWriting();

private:
    // Tells the lock-wait observer the wait is over when a statement waited.
    struct LockWaitEnd
    {
        ConnectionCore &core;
        ~LockWaitEnd() { core.endLockWait(); }
    };
    bool lockWaiting(int waitedMs);
    void endLockWait() noexcept;
    // Makes this session refuse writes once writing stopped.
    void applyWritingStopped();

    void settleStream() noexcept;
    void setInTransaction(bool open);
    // When the engine rolled back by itself: ends our record of the transaction and throws.
    void checkTransactionAlive();
    static DbError engineRolledBack();

    std::unique_ptr<hospitaldb::ServerSession> m_session;
    struct EngineText
    {
        QString text;
        std::optional<QString> lockingRows; // worked out at its first use
    };
    QHash<QString, EngineText> m_forEngine;
    hospitaldb::ResultStream *m_stream = nullptr;
    QString m_location;
    bool m_inTransaction = false;
    bool m_lockWaited = false;
    bool m_lockWaitCancelled = false; // the user gave up the wait of the statement running
    bool m_readOnly = false;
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

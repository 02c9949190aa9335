// One connection to the stand-in server, whichever engine serves it: a data folder (SQLite, the
// embedded default) or a PostgreSQL server. Statements, transactions and savepoints go through it.
#pragma once

#include "hospitaldb/EngineError.h"
#include "hospitaldb/Statement.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

namespace hospitaldb {

enum class EngineKind { Sqlite, Postgres };

// Where the hospital's databases are: a data folder, or a PostgreSQL server named by a libpq
// connection string ("host=db1 dbname=hospital user=vintrel", "postgresql://…").
struct ServerAddress
{
    EngineKind engine = EngineKind::Sqlite;
    QString location; // the folder, or the connection string

    // A text that is a libpq connection string (keyword=value pairs or a postgres:// URI) names a
    // server; any other names a folder.
    static ServerAddress fromText(const QString &text);
    static bool isConnectionString(const QString &text);
};

enum class TransactionState {
    None,
    Active,
    Failed, // the engine ended or spoiled the transaction after an error: only a rollback may follow
};

class ServerSession
{
public:
    // Opens a session on a data folder or a server. Throws EngineError saying what is wrong (a
    // missing folder or file, a server that cannot be reached, refuses the role or lacks a schema).
    // Databases made by an earlier version are brought up to this one's schema first (SchemaUpgrade.h).
    static std::unique_ptr<ServerSession> open(const ServerAddress &address);

    virtual ~ServerSession() = default;
    ServerSession(const ServerSession &) = delete;
    ServerSession &operator=(const ServerSession &) = delete;

    virtual EngineKind kind() const = 0;
    // The data folder's path or the server's connection string (never a password).
    virtual QString location() const = 0;

    // Prepares one statement; its parameters are written "?" (bound in order) or ":Name". Throws
    // EngineError when the engine cannot prepare it (SQLite; PostgreSQL reports at the first step).
    virtual std::unique_ptr<Statement> prepare(const QString &sql) = 0;
    // Runs statements without parameters whose rows are not needed; throws EngineError.
    virtual void run(const QString &sql) = 0;

    virtual TransactionState transactionState() const = 0;
    bool inTransaction() const { return transactionState() != TransactionState::None; }
    // Begins a transaction; a writing one on SQLite takes the write lock at once (IMMEDIATE), so a
    // counter read inside it is this session's alone. On PostgreSQL rows are locked as they are written
    // or read for update.
    virtual void begin(bool writes) = 0;
    // For the open transaction, which is kept whole or not at all: a failure of any of its statements
    // fails all of it. The engine may then send statements that answer no rows without waiting for
    // each answer (a server, in one round trip with the next command that waits), so such a failure
    // may be reported by a later statement or the commit. Ends with the transaction.
    virtual void keepWhole() { }
    // The open transaction is kept whole or not at all (keepWhole above): work inside it needs
    // no savepoint of its own, since a failure is undone with all of the transaction.
    virtual bool keptWhole() const { return false; }
    void commit() { run(QStringLiteral("COMMIT")); }
    // Rolls back whatever transaction is open, also a failed one; does nothing when none is.
    virtual void rollback() = 0;
    void savepoint(const QString &name) { run(QStringLiteral("SAVEPOINT ") + name); }
    virtual void release(const QString &name) { run(QStringLiteral("RELEASE ") + name); }
    void rollbackTo(const QString &name) { run(QStringLiteral("ROLLBACK TO ") + name); }

    // Refuses every later write on this session (the engine fails it as ReadOnly); reads go on.
    virtual void stopWriting() = 0;

    // A table of a hospital database ("NUCLEAR", "STATION", "TEMP") as this engine writes it in a statement.
    virtual QString qualifiedTable(const QString &database, const QString &table) const = 0;
    // A column name quoted as this engine writes it in a statement.
    virtual QString quotedName(const QString &name) const;
    // The database file or server database an error concerns, for a message that names it: the one the
    // error carries, else the one this engine finds (SQLite: the damaged, read-only or missing-table
    // file, the folder for a full disk or a held lock), else location().
    virtual QString databaseConcerned(const EngineError &error);

    // Called while a statement waits for another workstation's lock, with the milliseconds waited
    // so far; answering false gives up (the statement fails as Busy). Without a handler a statement
    // waits up to LockWaitMs. A data folder knows the wait in its writers' queue; a server is asked
    // whether the statement waits for a lock before each call, so a statement the server is working
    // on, however long, is neither shown as waiting nor given up.
    using LockWaitHandler = std::function<bool(int waitedMs)>;
    // How long, given the milliseconds waited, the wait may go on before the handler is asked again: the
    // handler's own pace (a window to keep painted asks often; a deadline only once it is reached). A
    // waiting server session sleeps until the server answers or that time comes. Without a pace, every
    // 100 ms.
    using LockWaitPace = std::function<int(int waitedMs)>;
    // Called when a wait the handler was told of is found over while the statement goes on (the lock
    // came and the server works on): whatever shows the wait is taken down. A later wait of the same
    // statement is told of afresh, timed from its start.
    using LockWaitEnd = std::function<void()>;
    void setLockWaitHandler(const LockWaitHandler &handler, const LockWaitPace &pace = {},
                            const LockWaitEnd &ended = {})
    {
        m_lockWait = handler;
        m_lockWaitPace = pace;
        m_lockWaitEnd = ended;
    }
    const LockWaitHandler &lockWaitHandler() const { return m_lockWait; }
    void lockWaitEnded() const
    {
        if (m_lockWaitEnd) {
            m_lockWaitEnd();
        }
    }
    // The milliseconds until the handler is asked again (at least 1).
    int lockWaitPause(int waitedMs) const { return m_lockWaitPace ? std::max(1, m_lockWaitPace(waitedMs)) : 100; }
    static constexpr int LockWaitMs = 10000;

    // The names of the per-connection work tables (TEMP tables), and their schema text.
    static const QStringList &workTableNames();
    static bool isWorkTable(const QString &name);
    static const QString &workTableSchema();

protected:
    ServerSession() = default;

private:
    LockWaitHandler m_lockWait;
    LockWaitPace m_lockWaitPace;
    LockWaitEnd m_lockWaitEnd;
};

// What work writes: nothing, only the connection's own work tables, or the hospital's tables.
enum class Writes { Nothing, WorkTables, Shared };

// Runs work atomically on a session: inside an open transaction as a savepoint (none for work that
// only reads: it has nothing to undo; none inside a transaction kept whole: it is undone with it), otherwise as a
// transaction of its own (or, for one statement that only reads, as that statement alone). A transaction takes the
// write lock at once only for work that writes the hospital's tables. Undone unless commit() is reached. On PostgreSQL
// a read that fails inside a transaction fails the transaction, as any failure there: only a rollback follows.
class AtomicScope
{
public:
    AtomicScope(ServerSession &session, const QString &name, Writes writes, bool single = false);
    ~AtomicScope();
    AtomicScope(const AtomicScope &) = delete;
    AtomicScope &operator=(const AtomicScope &) = delete;
    void commit();
    // Whether a scope over such work would neither open nor end anything on the session.
    static bool isBare(ServerSession &session, Writes writes, bool single);

private:
    enum class Kind { Bare, Savepoint, Transaction };
    ServerSession &m_session;
    QString m_name;
    Kind m_kind;
    bool m_done = false;
};

} // namespace hospitaldb

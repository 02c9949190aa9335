// The connection to the server and where the session stands on it: made, found lost, made again.
// Internal to the PostgreSQL session (hospitaldb/PostgresSession*.cpp and this folder).
#pragma once

#include "hospitaldb/EngineError.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

struct pg_conn;

namespace hospitaldb::postgres {

// Where the session stands. The commands move it:
//   Idle --begin--> Begun --a command--> Open --commit or rollback--> Idle
//   Begun --keep whole--> BegunWhole --a command--> KeptWhole --commit or rollback--> Idle
//   Open --keep whole--> KeptWhole
//   Begun, BegunWhole, Open, KeptWhole --a command sent without waiting failed, or a lock wait given up
//       on a statement the server finished--> Failed --rollback--> Idle
// A transaction the server opened or ended on its own (a BEGIN or COMMIT run as a statement) is
// followed after each command.
enum class State {
    Idle, // no transaction open
    Begun, // a transaction begun, nothing run in it yet
    BegunWhole, // the same, for a transaction kept whole
    Open, // a transaction open: each statement waits for its answer
    KeptWhole, // a transaction open and kept whole: statements that answer no rows go without waiting
    Failed, // the transaction failed where the server cannot tell: only a rollback may follow
};

// What moves the state.
enum class Move {
    Begin, // a BEGIN ran
    KeepWhole, // the open transaction is kept whole
    Start, // a command of the transaction went to the server
    Fail, // a command sent without waiting failed, or a lock wait was given up on a finished statement
    ServerIdle, // after a command, the server says no transaction is open
    ServerInTransaction, // after a command, the server says a transaction is open (healthy or failed)
    RollingBack, // the rollback is on its way: whatever failed, it leaves as an open transaction would
    Lost, // the connection was made again, or found lost after a rollback: no transaction is left
};
// The state after a move (the table above); a move that does not apply leaves the state as it is.
State after(State state, Move move);

class Connection
{
public:
    // Connects with a libpq connection string (which may not hold a password) and runs `setUp`;
    // throws EngineError (CannotReach, AccessDenied, MissingDatabase) saying what to do.
    Connection(const QString &connectionString, const QString &setUp);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    pg_conn *handle() const { return m_conn; }
    const QString &connectionString() const { return m_connectionString; }
    bool isUp() const; // CONNECTION_OK
    bool isLost() const; // CONNECTION_BAD
    // The server says a transaction is open and healthy (PQTRANS_INTRANS), on a connection that is up.
    bool serverTransactionOpen() const;
    bool serverIdle() const;

    State state() const { return m_state; }
    bool inTransaction() const { return m_state != State::Idle; }
    bool keptWhole() const { return m_state == State::BegunWhole || m_state == State::KeptWhole; }
    bool atStart() const { return m_state == State::Begun || m_state == State::BegunWhole; }
    // The transitions.
    void begun(); // a BEGIN ran
    void keepWhole(); // the open transaction is kept whole
    void started(); // a command of the transaction went to the server
    void failTransaction();
    // Follows the server's word on the transaction, after a command.
    void followServer();
    // The transaction is being rolled back: whatever failed, it leaves as an open transaction would.
    void rollingBack();
    // After the rollback: a connection lost meanwhile took its transaction with it.
    void rolledBack();
    // Tables the open transaction locked whole (before a read for update of all their rows).
    QSet<QByteArray> &lockedTables() { return m_lockedTables; }

    // A statement every new connection runs after connecting, as `setUp` (the work tables, read-only).
    void addSetUp(const QString &sql);
    // Called when the connection is made again: what belonged to the old one is forgotten.
    void onReconnect(std::function<void()> forget) { m_forget = std::move(forget); }

    // Reads what the server sent unasked, without waiting: its last words and the end of a connection it closed.
    void readPendingInput();
    // Before a command: whether the connection was lost (found on an idle connection by the end the
    // server sent, when `look` asks for it); a lost one is made again when no transaction was open on it,
    // else the command fails.
    enum class Look { ForServerEnd, KnownOnly };
    void ensureConnected(Look look = Look::ForServerEnd);
    // Runs a command that talks to the server. When the connection turns out lost and the command changed
    // nothing (outside a transaction when `rerunnable()` answers true, any command at a transaction's
    // start), connects again (beginning the transaction again) and runs it once more.
    template<class R, class F> auto reconnecting(R &&rerunnable, F &&command);

private:
    // Connects again after the connection was lost; throws EngineError when the server cannot be
    // reached (ConnectionLost) or refuses the role.
    void reconnect();
    void setUp();
    void exec(const QByteArray &sql);

    QString m_connectionString;
    pg_conn *m_conn = nullptr;
    State m_state = State::Idle;
    QSet<QByteArray> m_lockedTables;
    QStringList m_setUp;
    std::function<void()> m_forget;
};

// Reads what the server sent unasked on a connection (see Connection::readPendingInput).
void readPendingInput(pg_conn *conn);

template<class R, class F> auto Connection::reconnecting(R &&rerunnable, F &&command)
{
    // A command that is run again on a connection found lost needs no look for the server's end before
    // it is sent (a system call on every call): sent on a closed connection, it fails as lost and runs
    // again below.
    ensureConnected(m_state == State::Idle && rerunnable() ? Look::KnownOnly : Look::ForServerEnd);
    const State before = m_state;
    started();
    try {
        auto answer = command();
        followServer();
        return answer;
    } catch (const EngineError &error) {
        const bool lost = error.errorClass() == ErrorClass::ConnectionLost || isLost();
        const bool atStart = before == State::Begun || before == State::BegunWhole;
        if (!lost || !(atStart || (before == State::Idle && rerunnable()))) {
            throw;
        }
    }
    reconnect();
    if (before != State::Idle) {
        exec("BEGIN");
        m_state = after(before, Move::Start);
    }
    auto answer = command();
    followServer();
    return answer;
}

} // namespace hospitaldb::postgres

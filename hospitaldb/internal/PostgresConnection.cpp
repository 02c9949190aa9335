// The connection to the server: made with the session's settings, watched for a server that closed it,
// made again while no transaction depends on it.
#include "hospitaldb/internal/PostgresConnection.h"

#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/internal/Libpq.h"
#include "hospitaldb/internal/PostgresErrors.h"

#include <poll.h>

namespace hospitaldb::postgres {

Connection::Connection(const QString &connectionString, const QString &setUp)
    : m_connectionString(connectionString)
    , m_setUp {setUp}
{
    // If stripping a password changes the string, the string held one, and the connection is
    // refused before anything is sent.
    if (withoutPassword(connectionString) != connectionString) {
        throw EngineError::worded(EngineError::ServerFailure,
                                  QStringLiteral("The connection string holds a password. Keep the program role's "
                                                 "password out of settings and command lines: put it in the password "
                                                 "file (~/.pgpass, or the file PGPASSFILE names) or in PGPASSWORD."),
                                  ErrorClass::AccessDenied);
    }
    const QByteArray conninfo = connectionString.toUtf8();
    // The connection string goes in as dbname, and the final 1 (expand_dbname) makes libpq parse
    // it as a full connection string. The other keywords set a 10-second connect timeout, the
    // application name and UTF8 encoding.
    const char *keywords[] = {"connect_timeout", "application_name", "client_encoding", "dbname", nullptr};
    const char *values[] = {"10", "vintrel", "UTF8", conninfo.constData(), nullptr};
    m_conn = libpq().PQconnectdbParams(keywords, values, 1);
    if (libpq().PQstatus(m_conn) != CONNECTION_OK) {
        // The error is built before PQfinish, because the message text belongs to m_conn.
        const EngineError error = connectFailure(connectionString, QString::fromUtf8(libpq().PQerrorMessage(m_conn)));
        libpq().PQfinish(m_conn);
        throw error;
    }
    try {
        this->setUp();
    } catch (...) {
        // A throwing constructor does not run the destructor, so the connection is finished here.
        libpq().PQfinish(m_conn);
        throw;
    }
}

Connection::~Connection()
{
    libpq().PQfinish(m_conn);
}

bool Connection::isUp() const
{
    return libpq().PQstatus(m_conn) == CONNECTION_OK;
}

bool Connection::isLost() const
{
    return libpq().PQstatus(m_conn) == CONNECTION_BAD;
}

bool Connection::serverTransactionOpen() const
{
    // A failed server transaction (PQTRANS_INERROR) does not count as open here.
    return isUp() && libpq().PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
}

bool Connection::serverIdle() const
{
    return libpq().PQtransactionStatus(m_conn) == PQTRANS_IDLE;
}

State after(State state, Move move)
{
    switch (move) {
    case Move::Begin:
        return State::Begun;
    case Move::KeepWhole:
        // KeepWhole only changes the two states without the whole flag: Begun becomes BegunWhole
        // and Open becomes KeptWhole.
        return state == State::Begun ? State::BegunWhole : state == State::Open ? State::KeptWhole : state;
    case Move::Start:
        // The first command moves Begun to Open and BegunWhole to KeptWhole; later commands change
        // nothing.
        return state == State::Begun ? State::Open : state == State::BegunWhole ? State::KeptWhole : state;
    case Move::Fail:
        // A failure with no transaction open leaves Idle as it is.
        return state == State::Idle ? state : State::Failed;
    case Move::ServerIdle:
        // A failed transaction stays failed until it is rolled back, even where the server ended it.
        return state == State::Failed ? state : State::Idle;
    case Move::ServerInTransaction:
        // Follows a BEGIN run as a plain statement.
        return state == State::Idle ? State::Open : state;
    case Move::RollingBack:
        // Failed, too, becomes Open, so that the ServerIdle move after the rollback can bring it
        // to Idle.
        return state == State::Idle ? state : State::Open;
    case Move::Lost:
        return State::Idle;
    }
    return state;
}

void Connection::begun()
{
    m_state = after(m_state, Move::Begin);
}

void Connection::keepWhole()
{
    m_state = after(m_state, Move::KeepWhole);
}

void Connection::started()
{
    m_state = after(m_state, Move::Start);
}

void Connection::failTransaction()
{
    m_state = after(m_state, Move::Fail);
}

void Connection::followServer()
{
    if (!isUp()) {
        return;
    }
    switch (libpq().PQtransactionStatus(m_conn)) {
    case PQTRANS_IDLE:
        m_state = after(m_state, Move::ServerIdle);
        // Whole-table locks end with the transaction, so the set is cleared only once the state is
        // really Idle.
        if (m_state == State::Idle && !m_lockedTables.isEmpty()) {
            m_lockedTables.clear();
        }
        break;
    case PQTRANS_INTRANS:
    case PQTRANS_INERROR:
        m_state = after(m_state, Move::ServerInTransaction);
        break;
    default:
        break;
    }
}

void Connection::rollingBack()
{
    m_lockedTables.clear();
    m_state = after(m_state, Move::RollingBack);
}

void Connection::rolledBack()
{
    if (isLost()) {
        m_state = after(m_state, Move::Lost);
        m_lockedTables.clear();
    } else {
        followServer();
    }
}

void Connection::addSetUp(const QString &sql)
{
    // Duplicates are skipped, so each set-up statement runs once per connection.
    if (!m_setUp.contains(sql)) {
        m_setUp << sql;
    }
}

void Connection::exec(const QByteArray &sql)
{
    PGresult *result = libpq().PQexec(m_conn, sql.constData());
    const ExecStatusType status = libpq().PQresultStatus(result);
    // An empty query counts as success, alongside commands and row results.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        fail(m_conn, result);
    }
    libpq().PQclear(result);
}

void Connection::setUp()
{
    for (const QString &sql : std::as_const(m_setUp)) {
        exec(sql.toUtf8());
    }
}

void Connection::reconnect()
{
    // Nothing prepared, held back or looked up on the old connection exists on the new one.
    if (m_forget) {
        // The caller's forget hook runs before the reset, as the header says.
        m_forget();
    }
    m_state = after(m_state, Move::Lost);
    m_lockedTables.clear();
    // PQreset reconnects with the parameters the connection was first made with.
    libpq().PQreset(m_conn);
    if (libpq().PQstatus(m_conn) != CONNECTION_OK) {
        const QString detail = QString::fromUtf8(libpq().PQerrorMessage(m_conn)).trimmed();
        const EngineError refused = connectFailure(m_connectionString, detail);
        // On a reconnect, an unreachable server is reported as a lost connection. Other refusals,
        // such as access denied, pass through as they are.
        if (refused.errorClass() == ErrorClass::CannotReach) {
            throw EngineError(EngineError::ServerFailure, detail, ErrorClass::ConnectionLost);
        }
        throw refused;
    }
    setUp();
}

void readPendingInput(pg_conn *conn)
{
    // A server that closed the connection (a restart) left its last message and the connection's end
    // to be read: reading them marks the connection lost.
    pollfd socket {libpq().PQsocket(conn), POLLIN, 0};
    // A poll with zero timeout never blocks, and at most four reads are made. The loop stops when
    // nothing is readable or the input cannot be consumed.
    for (int reads = 0; reads < 4 && poll(&socket, 1, 0) > 0 && libpq().PQconsumeInput(conn); ++reads) { }
}

void Connection::readPendingInput()
{
    postgres::readPendingInput(m_conn);
}

void Connection::ensureConnected(Look look)
{
    // The look for the server's end (a system call) is made only on an idle connection that still
    // seems up.
    if (look == Look::ForServerEnd && isUp() && serverIdle()) {
        readPendingInput();
    }
    if (!isLost()) {
        followServer();
        return;
    }
    // A transaction lost with its connection cannot be redone, so the command fails instead of
    // reconnecting.
    if (inTransaction()) {
        throw EngineError(EngineError::ServerFailure,
                          QStringLiteral("The connection was lost inside a transaction, which the server rolled back."),
                          ErrorClass::ConnectionLost);
    }
    reconnect();
}

} // namespace hospitaldb::postgres

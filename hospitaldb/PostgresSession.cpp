// A session on a PostgreSQL server: the commands of a ServerSession on the parts in hospitaldb/internal/.
// Outside a transaction, and at its start, a command that finds the connection lost makes it again and
// runs once more; inside a transaction kept whole, statements that answer no rows and savepoints go without
// waiting and are read with the next command that waits.
#include "hospitaldb/PostgresSession.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"
#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/ServerClock.h"
#include "hospitaldb/SqlText.h"
#include "hospitaldb/internal/Libpq.h"
#include "hospitaldb/internal/PostgresConnection.h"
#include "hospitaldb/internal/PostgresErrors.h"
#include "hospitaldb/internal/PostgresPipeline.h"
#include "hospitaldb/internal/PostgresResults.h"
#include "hospitaldb/internal/PostgresStatement.h"
#include "hospitaldb/internal/PostgresStatements.h"

namespace hospitaldb {

namespace postgres {

// The settings this process tells the server: the clock a test fixed, and who decides how long a lock is
// waited for (with a handler the handler, else the server).
struct Settings
{
    int clockGeneration = -1;
    bool lockWaitHandler = false;
    bool operator==(const Settings &) const = default;
};

struct Parts
{
    Parts(const QString &connectionString, const ServerSession &session)
        : connection(connectionString,
                     QStringLiteral("SET search_path = nuclear, vintrel; SET DateStyle = 'ISO, MDY'; "
                                    "SET client_min_messages = warning; SET lock_timeout = '%1ms'")
                         .arg(ServerSession::LockWaitMs))
        , answers(connection.handle(), connectionString, session)
        , pipeline(connection, cache, answers)
    {
        connection.onReconnect([this] {
            cache.forgetServer();
            pipeline.forget();
            tables.clear();
            told.reset();
        });
    }

    Connection connection;
    StatementCache cache;
    Answers answers;
    Pipeline pipeline;
    QHash<unsigned int, TableColumns> tables;
    std::optional<Settings> told; // what the server was told last
};

} // namespace postgres

using namespace postgres;

PostgresSession::PostgresSession(const QString &connectionString, bool checkSchemas)
    : m_parts(std::make_unique<Parts>(connectionString, *this))
{
    if (!checkSchemas) {
        return;
    }
    QStringList missing;
    for (const QString &database : databaseNames()) {
        missing << schemaOf(database);
    }
    missing << QStringLiteral("vintrel");
    auto present = prepare(QStringLiteral("SELECT nspname FROM pg_namespace"));
    while (present->step()) {
        missing.removeAll(present->stored(0).toString());
    }
    present->reset();
    if (!missing.isEmpty()) {
        throw EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The database named in VINTREL_SERVER (%1) lacks the hospital's schema %2. "
                           "Run vintrel-db init with that connection string to create it.")
                .arg(withoutPassword(connectionString), missing.join(QLatin1String(", "))),
            ErrorClass::MissingDatabase, QString(), missing.first());
    }
    const QString workTables = postgresDdl(workTableSchema());
    run(workTables);
    m_parts->connection.addSetUp(workTables);
}

PostgresSession::~PostgresSession() = default;

QString PostgresSession::location() const
{
    return m_parts->connection.connectionString();
}

QString PostgresSession::schemaOf(const QString &database)
{
    if (database.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("pg_temp");
    }
    return database.toLower();
}

void PostgresSession::stopWriting()
{
    const QString readOnly = QStringLiteral("SET default_transaction_read_only = on");
    run(readOnly);
    m_parts->connection.addSetUp(readOnly);
}

QString PostgresSession::qualifiedTable(const QString &database, const QString &table) const
{
    // Names come from the schema and the procedure headers, never from users; PostgreSQL keeps the
    // unquoted names of the schema files in lower case.
    QString name = table.toLower();
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return schemaOf(database) + QStringLiteral(".\"") + name + QLatin1Char('"');
}

QString PostgresSession::databaseConcerned(const EngineError &error)
{
    const QString server = QStringLiteral("the server \"%1\"").arg(location());
    return error.database().isEmpty() ? server : QStringLiteral("%1 on %2").arg(error.database().toUpper(), server);
}

std::unique_ptr<Statement> PostgresSession::prepare(const QString &sql)
{
    return std::make_unique<PreparedStatement>(*this, m_parts->cache.text(sql));
}

void PostgresSession::run(const QString &sql)
{
    Connection &connection = m_parts->connection;
    Pipeline &pipeline = m_parts->pipeline;
    // Savepoints inside a transaction go to the server with the statements that follow them; the
    // commit reads everything sent before it in the same round trip.
    const bool savepoint = sql.startsWith(QLatin1String("SAVEPOINT ")) || sql.startsWith(QLatin1String("RELEASE "));
    if (connection.state() == State::Failed) {
        throw EngineError(
            EngineError::ServerFailure,
            QStringLiteral("An earlier statement of this transaction failed; it can only be rolled back."),
            ErrorClass::General);
    }
    if (pipeline.sending() && (savepoint || sql == QLatin1String("COMMIT"))) {
        pipeline.sendCommand(sql.toUtf8());
        if (!savepoint) {
            pipeline.readSent();
            connection.followServer();
        }
        return;
    }
    if (savepoint && connection.keptWhole() && connection.serverTransactionOpen()) {
        pipeline.sendCommand(sql.toUtf8());
        return;
    }
    pipeline.readSent();
    connection.reconnecting(
        [&] { return !sqlWrites(sql); },
        [&] {
            syncSettings();
            // The releases held back run first, in the same round trip; a failure
            // stops what follows.
            Result result(libpq().PQexec(connection.handle(), (pipeline.takeReleases() + sql.toUtf8()).constData()));
            const ExecStatusType status = libpq().PQresultStatus(result.get());
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
                fail(connection.handle(), result.release());
            }
            return true;
        });
}

void PostgresSession::release(const QString &name)
{
    if (m_parts->pipeline.sending() || !m_parts->connection.serverTransactionOpen()) {
        ServerSession::release(name);
        return;
    }
    m_parts->pipeline.holdRelease(name.toUtf8());
}

TransactionState PostgresSession::transactionState() const
{
    const Connection &connection = m_parts->connection;
    if (connection.state() == State::Failed) {
        return TransactionState::Failed;
    }
    if (connection.isLost()) {
        // A transaction open on a connection that was lost is over; only the rollback remains.
        return connection.inTransaction() ? TransactionState::Failed : TransactionState::None;
    }
    switch (libpq().PQtransactionStatus(connection.handle())) {
    case PQTRANS_INTRANS:
    case PQTRANS_ACTIVE:
        return TransactionState::Active;
    case PQTRANS_INERROR:
        return TransactionState::Failed;
    default:
        return TransactionState::None;
    }
}

void PostgresSession::begin(bool)
{
    Connection &connection = m_parts->connection;
    Pipeline &pipeline = m_parts->pipeline;
    if (connection.state() != State::Idle || pipeline.sending()) {
        run(QStringLiteral("BEGIN"));
        connection.begun();
        return;
    }
    // The BEGIN goes without waiting, to be answered with the transaction's first command in one round
    // trip. A connection the server dropped is made again first; one found lost by that first command
    // is made again there, the transaction begun again (execute()).
    connection.ensureConnected();
    syncSettings();
    try {
        pipeline.sendCommand("BEGIN");
    } catch (const EngineError &) {
        if (!connection.isLost()) {
            throw;
        }
        // Found lost on the way: made again, and begun there.
        run(QStringLiteral("BEGIN"));
    }
    connection.begun();
}

void PostgresSession::keepWhole()
{
    m_parts->connection.keepWhole();
}

bool PostgresSession::keptWhole() const
{
    return m_parts->connection.keptWhole();
}

void PostgresSession::rollback()
{
    Connection &connection = m_parts->connection;
    // Rolling back the transaction ends its savepoints, and what was sent without waiting.
    m_parts->pipeline.discard();
    m_parts->pipeline.takeReleases();
    connection.rollingBack();
    if (connection.isUp()
        && (libpq().PQtransactionStatus(connection.handle()) == PQTRANS_INTRANS
            || libpq().PQtransactionStatus(connection.handle()) == PQTRANS_INERROR)) {
        try {
            run(QStringLiteral("ROLLBACK"));
        } catch (const EngineError &error) {
            if (error.errorClass() != ErrorClass::ConnectionLost && !connection.isLost()) {
                throw;
            }
        }
    }
    connection.rolledBack();
}

bool PostgresSession::settingsCurrent() const
{
    return m_parts->told == Settings {ServerClock::generation(), bool(lockWaitHandler())};
}

void PostgresSession::syncSettings()
{
    pg_conn *conn = m_parts->connection.handle();
    if (libpq().PQtransactionStatus(conn) == PQTRANS_INERROR || settingsCurrent()) {
        return;
    }
    const Settings wanted {ServerClock::generation(), bool(lockWaitHandler())};
    // The server clock a test fixed for this process, told to the server's getdate().
    const QByteArray clock = ServerClock::isFixed() ? isoText(ServerClock::now()).toUtf8() : QByteArray();
    // With a handler the handler decides how long to wait; without one the server gives up.
    const QByteArray timeout = wanted.lockWaitHandler ? QByteArray("0") : QByteArray::number(LockWaitMs) + "ms";
    const char *values[] = {clock.constData(), timeout.constData()};
    Result result(libpq().PQexecParams(
        conn, "SELECT set_config('vintrel.clock', $1, false), set_config('lock_timeout', $2, false)", 2, nullptr,
        values, nullptr, nullptr, 0));
    if (libpq().PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        fail(conn, result.release());
    }
    m_parts->told = wanted;
}

std::shared_ptr<qint64> PostgresSession::sendUnanswered(const StatementText &text, const Values &values,
                                                        const Types &types)
{
    const Connection &connection = m_parts->connection;
    const bool sending = m_parts->pipeline.sending();
    if (!text.answersNoRows || !connection.keptWhole() || !connection.isUp()
        || (!sending && !connection.serverTransactionOpen()) || !settingsCurrent()) {
        return {};
    }
    return m_parts->pipeline.sendUnanswered(text, values, types);
}

void PostgresSession::readSent()
{
    m_parts->pipeline.readSent();
}

pg_result *PostgresSession::execute(const StatementText &text, const Values &values, const Types &types)
{
    Connection &connection = m_parts->connection;
    Pipeline &pipeline = m_parts->pipeline;
    // After what was sent without waiting, or after its table's lock (a read for update of a whole
    // table), a statement that answers goes with them in one round trip.
    const bool sending = pipeline.sending();
    const bool lockTable = !text.locksWholeTable.isEmpty() && !connection.lockedTables().contains(text.locksWholeTable);
    const State state = connection.state();
    if ((sending || lockTable) && state != State::Idle && state != State::Failed && connection.isUp()
        && (sending || connection.serverTransactionOpen()) && settingsCurrent()) {
        if (connection.atStart()) {
            // Only the BEGIN went before: on a connection found lost, nothing of the transaction ran.
            return connection.reconnecting([] { return false; },
                                           [&] { return pipeline.sendAnswered(text, values, types); });
        }
        return pipeline.sendAnswered(text, values, types);
    }
    readSent();
    return connection.reconnecting([&] { return text.readOnly; }, [&] { return executeOnce(text, values, types); });
}

pg_result *PostgresSession::executeOnce(const StatementText &text, const Values &values, const Types &types)
{
    // What was sent without waiting was read before (execute), and a connection made again has none.
    pg_conn *conn = m_parts->connection.handle();
    syncSettings();
    m_parts->pipeline.sendReleases();
    const ValuePointers pointers = valuePointers(values);
    for (bool retried = false;; retried = true) {
        m_parts->answers.expect(m_parts->connection.inTransaction() || !text.readOnly);
        const QByteArray name = preparedName(text, types);
        if (!libpq().PQsendQueryPrepared(conn, name.constData(), int(values.size()), pointers.constData(), nullptr,
                                         nullptr, 0)) {
            throw lostConnection(conn);
        }
        PGresult *answer = m_parts->answers.last();
        const ExecStatusType status = libpq().PQresultStatus(answer);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            m_parts->answers.refuseFinishedAfterGivingUp(answer);
            return answer;
        }
        if (runAgain(answer, text, types, retried)) {
            libpq().PQclear(answer);
            continue;
        }
        fail(conn, answer);
    }
}

QByteArray PostgresSession::preparedName(const StatementText &text, const Types &types)
{
    QByteArray name = m_parts->cache.preparedName(text, types);
    if (!name.isEmpty()) {
        return name;
    }
    deallocateUnused();
    pg_conn *conn = m_parts->connection.handle();
    name = m_parts->cache.newName();
    if (!libpq().PQsendPrepare(conn, name.constData(), text.sql.constData(), int(types.size()), types.constData())) {
        throw lostConnection(conn);
    }
    PGresult *answer = m_parts->answers.last();
    if (libpq().PQresultStatus(answer) != PGRES_COMMAND_OK) {
        fail(conn, answer);
    }
    libpq().PQclear(answer);
    m_parts->cache.keep(text, types, name);
    return name;
}

bool PostgresSession::runAgain(const pg_result *failed, const StatementText &text, const Types &types, bool retried)
{
    if (!isStalePrepared(failed)) {
        return false;
    }
    m_parts->cache.forget(text, types, QByteArray(libpq().PQresultErrorField(failed, PG_DIAG_SQLSTATE)) != "26000");
    // Outside a transaction the failed run changed nothing: prepared afresh, it runs once more.
    // Inside one the failure spoiled the transaction, which the caller rolls back as after any
    // failure; the next run prepares afresh.
    return !retried && m_parts->connection.serverIdle();
}

void PostgresSession::deallocateUnused()
{
    if (!m_parts->connection.serverIdle()) {
        return;
    }
    const QByteArray statements = m_parts->cache.takeUnused();
    if (!statements.isEmpty()) {
        // A name the server no longer knows fails the rest of the list: those stay until the session ends.
        libpq().PQclear(libpq().PQexec(m_parts->connection.handle(), statements.constData()));
    }
}

pg_result *PostgresSession::describe(const StatementText &text, const Types &types, QByteArray *name)
{
    readSent();
    return m_parts->connection.reconnecting(
        [] { return true; },
        [&] {
            syncSettings();
            m_parts->pipeline.sendReleases();
            m_parts->answers.expect(m_parts->connection.inTransaction() || !text.readOnly);
            for (bool retried = false;; retried = true) {
                *name = preparedName(text, types);
                Result described(libpq().PQdescribePrepared(m_parts->connection.handle(), name->constData()));
                if (libpq().PQresultStatus(described.get()) == PGRES_COMMAND_OK) {
                    return described.release();
                }
                if (!runAgain(described.get(), text, types, retried)) {
                    fail(m_parts->connection.handle(), described.release());
                }
            }
        });
}

void PostgresSession::sendRowByRow(const QByteArray &name, const Values &values)
{
    pg_conn *conn = m_parts->connection.handle();
    const ValuePointers pointers = valuePointers(values);
    if (!libpq().PQsendQueryPrepared(conn, name.constData(), int(values.size()), pointers.constData(), nullptr, nullptr,
                                     0)
        || !libpq().PQsetSingleRowMode(conn)) {
        throw lostConnection(conn);
    }
}

pg_result *PostgresSession::nextRow(qint64 *changedRows)
{
    return m_parts->answers.nextRow(changedRows);
}

void PostgresSession::discardRows() noexcept
{
    m_parts->answers.discard();
}

const TableColumns *PostgresSession::tableColumns(unsigned int oid)
{
    if (oid == 0) {
        return nullptr;
    }
    const auto known = m_parts->tables.constFind(oid);
    if (known != m_parts->tables.constEnd()) {
        return &known.value();
    }
    readSent();
    m_parts->pipeline.sendReleases();
    std::optional<TableColumns> table = readTableColumns(m_parts->connection.handle(), oid);
    if (!table) {
        return nullptr;
    }
    return &m_parts->tables.insert(oid, std::move(*table)).value();
}

void PostgresSession::check(const QString &sql, const QHash<QString, ColumnType> &types)
{
    readSent();
    m_parts->connection.ensureConnected();
    m_parts->pipeline.sendReleases();
    QStringList names;
    const QByteArray text = numberedParameters(sql, names);
    Types oids;
    for (const QString &name : std::as_const(names)) {
        oids << parameterType(types.value(name.toLower(), ColumnType::Unknown));
    }
    pg_conn *conn = m_parts->connection.handle();
    Result result(libpq().PQprepare(conn, "", text.constData(), int(oids.size()), oids.constData()));
    if (libpq().PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        fail(conn, result.release());
    }
}

void PostgresSession::copyRows(const QString &table, const QString &columns, const QList<CopyRow> &rows)
{
    readSent();
    m_parts->connection.ensureConnected();
    syncSettings();
    m_parts->pipeline.sendReleases();
    copyIn(m_parts->connection.handle(), QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns).toUtf8(), rows);
}

void PostgresSession::resyncIdentities()
{
    run(QStringLiteral(
        "DO $$ DECLARE r record; BEGIN "
        "FOR r IN SELECT table_schema, table_name, column_name FROM information_schema.columns "
        "WHERE is_identity = 'YES' AND table_schema NOT IN ('pg_catalog', 'information_schema') LOOP "
        "EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), COALESCE((SELECT max(%I) FROM %I.%I), 0) + 1, "
        "false)', quote_ident(r.table_schema) || '.' || quote_ident(r.table_name), r.column_name, r.column_name, "
        "r.table_schema, r.table_name); END LOOP; END $$"));
}

} // namespace hospitaldb

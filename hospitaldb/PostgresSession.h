// A session on a PostgreSQL server: each hospital database a schema of one database, the shared
// schema vintrel (collation, domains, functions) on the search path, this connection's TEMP work tables.
// Its parts, each in hospitaldb/internal/: the connection and where the session stands on it
// (PostgresConnection), the statements it keeps prepared (PostgresStatements), sending without waiting
// (PostgresPipeline), reading answers (PostgresResults), failures as EngineErrors (PostgresErrors) and the
// statement class (PostgresStatement).
#pragma once

#include "hospitaldb/ServerSession.h"

#include <QHash>
#include <memory>
#include <optional>

struct pg_result;

namespace hospitaldb {

namespace postgres {
struct Parts;
class PreparedStatement;
struct StatementText;
struct TableColumns;
} // namespace postgres

class PostgresSession : public ServerSession
{
public:
    // Connects with a libpq connection string; the password comes from PGPASSWORD or the password
    // file (~/.pgpass, PGPASSFILE), as libpq finds it. Throws EngineError (CannotReach, AccessDenied,
    // MissingDatabase) saying what to do.
    // A connection the server dropped (a restart, a network fault) is made again by the next command
    // that finds it lost while no transaction is open, or while one is only begun: that command then
    // runs once more on the new connection, with the session's settings, prepared statements and
    // work tables made afresh. One lost inside a transaction fails that transaction's commands until
    // it is rolled back; the next command after the rollback connects again.
    explicit PostgresSession(const QString &connectionString, bool checkSchemas = true);
    ~PostgresSession() override;

    EngineKind kind() const override { return EngineKind::Postgres; }
    QString location() const override;
    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void run(const QString &sql) override;
    TransactionState transactionState() const override;
    void begin(bool writes) override;
    // Inside the transaction kept whole, a statement that answers no rows is sent without waiting for its
    // answer: its answer, and any failure, are read with the next command that waits for one (a read,
    // the commit), in the same round trip.
    void keepWhole() override;
    bool keptWhole() const override;
    void rollback() override;
    void stopWriting() override;
    // Inside a transaction that has not failed, the release goes to the server with the next command
    // (in the same round trip where that is a plain one, such as the next call's savepoint): a save
    // releases a savepoint after every procedure it calls.
    void release(const QString &name) override;
    QString qualifiedTable(const QString &database, const QString &table) const override;
    // "BILLING on the server host=… dbname=…", or the server alone.
    QString databaseConcerned(const EngineError &error) override;
    // PostgreSQL keeps the schema's unquoted names in lower case.
    QString quotedName(const QString &name) const override { return ServerSession::quotedName(name.toLower()); }

    // The schema of a hospital database ("PATIENT_DATA" is patient_data; the work tables' is pg_temp).
    static QString schemaOf(const QString &database);
    // Sets every identity column of the hospital's tables past the highest key stored, after rows
    // were loaded with their keys given.
    void resyncIdentities();
    // Prepares a statement on the server without running it (the parser and planner check it); the
    // parameters named in `types` take that type, the others what their use implies.
    void check(const QString &sql, const QHash<QString, ColumnType> &types = {});
    // Loads rows into a table in one COPY: each row's values in the order of `columns`, as text
    // (nullopt is null). Much faster than one insert per row. Throws EngineError.
    using CopyRow = QList<std::optional<QByteArray>>;
    void copyRows(const QString &table, const QString &columns, const QList<CopyRow> &rows);

private:
    friend class postgres::PreparedStatement;
    using Values = QList<std::optional<QByteArray>>;
    using Types = QList<unsigned int>;

    // What the statements of this session ask of it.
    // Sends a statement that answers no rows without waiting, where the session may (see keepWhole):
    // answers where its changed-row count will be (-1 until read), or null when it must run at once.
    std::shared_ptr<qint64> sendUnanswered(const postgres::StatementText &text, const Values &values,
                                           const Types &types);
    // Reads the answers of what was sent without waiting; a failure among them fails the transaction
    // (only a rollback follows) and is thrown.
    void readSent();
    // Runs a statement with text parameters (nullopt is null) of the given types (0: inferred), waiting
    // for it as the lock-wait handler allows; answers the result or throws EngineError. The statement is
    // prepared on the server once per text and types and kept for later runs.
    pg_result *execute(const postgres::StatementText &text, const Values &values, const Types &types);
    // A statement run row by row: describe() answers the prepared statement's description (its result
    // columns) and name without running it; sendRowByRow() runs it with its rows to come one at a time;
    // nextRow() answers each row as a result of its own, then null once the answer is read to its end
    // (`changedRows` then set), or throws EngineError; discardRows() reads and drops the rest.
    pg_result *describe(const postgres::StatementText &text, const Types &types, QByteArray *name);
    void sendRowByRow(const QByteArray &name, const Values &values);
    pg_result *nextRow(qint64 *changedRows);
    void discardRows() noexcept;
    // The table a result column comes from (by pg_class.oid), looked up once; null for none.
    const postgres::TableColumns *tableColumns(unsigned int oid);

    pg_result *executeOnce(const postgres::StatementText &text, const Values &values, const Types &types);
    // The name of the server's prepared statement for a text and parameter types, prepared now when
    // there is none; throws EngineError.
    QByteArray preparedName(const postgres::StatementText &text, const Types &types);
    // After a failed run of a prepared statement: when the server can no longer run it as prepared, it
    // is forgotten; answers whether to run it once more, prepared afresh.
    bool runAgain(const pg_result *failed, const postgres::StatementText &text, const Types &types, bool retried);
    // Frees on the server the prepared statements no longer kept, outside a transaction only (an
    // unexpected failure must not spoil one).
    void deallocateUnused();
    // Whether the server has the clock and lock-wait settings this process wants now.
    bool settingsCurrent() const;
    // Tells the server those settings when they changed.
    void syncSettings();

    std::unique_ptr<postgres::Parts> m_parts;
};

// A statement as libpq takes it: "?" in order and ":Name" by name become $1, $2…; `names` receives
// the name of each numbered parameter ("" for a ?).
QByteArray numberedParameters(const QString &sql, QStringList &names);

// The connection string with its password removed, for messages.
QString withoutPassword(const QString &connectionString);

} // namespace hospitaldb

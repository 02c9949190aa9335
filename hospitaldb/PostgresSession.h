// A session on a PostgreSQL server: each hospital database a schema of one database, the shared
// schema vintrel (collation, domains, functions) on the search path, this connection's TEMP work tables.
#pragma once

#include "hospitaldb/ServerSession.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

struct pg_conn;
struct pg_result;

namespace hospitaldb {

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
    QString location() const override { return m_connectionString; }
    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void run(const QString &sql) override;
    TransactionState transactionState() const override;
    void begin(bool writes) override;
    void sendWithoutWaiting() override;
    bool keptWhole() const override { return m_sendsWithoutWaiting && m_inTransaction; }
    void rollback() override;
    void stopWriting() override;
    // Inside a transaction that has not failed, the release goes to the server with the next command
    // (in the same round trip where that is a plain one, such as the next call's savepoint): a save
    // releases a savepoint after every procedure it calls.
    void release(const QString &name) override;
    QString qualifiedTable(const QString &database, const QString &table) const override;
    QStringList tableNames(const QString &database) override;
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

    pg_conn *handle() const { return m_conn; }

    // Internal to the statements of this session.
    struct Column
    {
        QString name;
        ColumnType type = ColumnType::Unknown;
    };
    struct Table
    {
        QString database;
        QString name;
        QHash<int, Column> columns;
    };
    const Table *tableInfo(unsigned int oid);
    // A statement text as this session sends it, worked out once per text: its parameters numbered,
    // whether it writes or controls the transaction, the spelling of its words.
    struct StatementText
    {
        QString text;
        QStringList names; // of parameters $1, $2…
        QByteArray sql;
        bool readOnly = false;
        bool transactionControl = false;
        // An INSERT, UPDATE or DELETE without RETURNING: it answers no rows.
        bool answersNoRows = false;
        // A read for update of a whole table (a counter): the table, as the statement names it.
        QByteArray locksWholeTable;
        QHash<QString, QString> spellings; // by lower case
    };
    // Inside a transaction that sends without waiting, a statement that answers no rows is sent
    // without waiting for its answer (prepared on the way when it was not before): its answer, and any
    // failure, are read with the next command that waits for one (a read, the commit), in the same
    // round trip.
    // Answers where its changed-row count will be (-1 until read), or null when it must run at once
    // (execute).
    std::shared_ptr<qint64> sendWithoutWaiting(const StatementText &text,
                                               const QList<std::optional<QByteArray>> &values,
                                               const QList<unsigned int> &types);
    // Reads the answers of what was sent without waiting. A failure among them fails the transaction
    // (only a rollback follows) and is thrown.
    void readSent();
    // Runs a statement with text parameters (nullopt is null) of the given types (0: inferred), waiting
    // for it as the lock-wait handler allows; answers the result or throws EngineError. The statement is
    // prepared on the server once per text and types and kept for later runs.
    pg_result *execute(const StatementText &text, const QList<std::optional<QByteArray>> &values,
                       const QList<unsigned int> &types);
    // A statement run row by row: describe() answers the prepared statement's description (its result
    // columns) and name without running it; sendRowByRow() runs it with its rows to come one at a time;
    // nextRow() answers each row as a result of its own, then null once the answer is read to its end
    // (`changedRows` then set), or throws EngineError; discardRows() reads and drops the rest.
    pg_result *describe(const StatementText &text, const QList<unsigned int> &types, QByteArray *name);
    void sendRowByRow(const QByteArray &name, const QList<std::optional<QByteArray>> &values);
    pg_result *nextRow(qint64 *changedRows);
    void discardRows() noexcept;

private:
    // The text worked out before, else now (throws when it is not exactly one statement).
    std::shared_ptr<const StatementText> statementText(const QString &sql);
    // The name of the server's prepared statement for a text and parameter types, prepared now when
    // there is none; throws EngineError.
    QByteArray preparedName(const StatementText &text, const QList<unsigned int> &types);
    // Forgets a prepared statement the server can no longer run as prepared.
    void forgetPrepared(const StatementText &text, const QList<unsigned int> &types, bool stillOnServer);
    void forgetPrepared(const QString &text, const QList<unsigned int> &types, bool stillOnServer);
    // After a failed run of a prepared statement: when the server can no longer run it as prepared, it
    // is forgotten; answers whether to run it once more, prepared afresh.
    bool runAgain(const pg_result *failed, const StatementText &text, const QList<unsigned int> &types, bool retried);
    // Frees on the server the prepared statements no longer kept, outside a transaction only (an
    // unexpected failure must not spoil one).
    void deallocateUnused();
    // Sends the releases still held back, before a command that cannot carry them; throws EngineError.
    void sendReleases();
    // Waits for the answer to what was sent, as the lock-wait handler allows; the last result, or
    // throws EngineError when the connection is lost.
    pg_result *awaitAnswer();
    // The next result of what was sent, waited for as the lock-wait handler allows; null once the
    // answer is complete. When the handler gave up, the server is asked to cancel the statement.
    pg_result *awaitResult();
    // After a statement the lock-wait handler gave up on that the server finished all the same (the
    // lock came before the cancel): inside a transaction it fails as the cancel would have, so the
    // transaction is rolled back and nothing of it is written.
    void refuseFinishedAfterGivingUp(pg_result *answer);
    void syncSettings();
    [[noreturn]] void fail(pg_result *result);
    // The session's settings and, once created, its work tables, on a connection just made.
    void setUp();
    // Connects again after the connection was lost; throws EngineError when the server cannot be
    // reached (ConnectionLost) or refuses the role.
    void reconnect();
    // Before a command: whether the connection was lost (found on an idle connection by the end the
    // server sent); a lost one is made again when no transaction was open on it, else the command fails.
    void ensureConnected();
    // Runs a command that talks to the server. When the connection turns out lost and the command
    // changed nothing (outside a transaction when `rerunnable()` answers true, any command at a
    // transaction's start), connects again and runs it once more.
    template<class R, class F> auto reconnecting(R &&rerunnable, F &&command);
    pg_result *executeOnce(const StatementText &text, const QList<std::optional<QByteArray>> &values,
                           const QList<unsigned int> &types);
    // Reads what the server sent unasked, without waiting: its last words and the end of a connection it closed.
    void readPendingInput();
    // Sends a savepoint's command (or a commit) without waiting, entering the pipeline when needed.
    void sendCommand(const QByteArray &sql);
    // A statement that answers, inside a transaction, sent after what was sent without waiting (and
    // after its table's lock, for a read for update of a whole table) and read with it in one round
    // trip. Null when it must run on its own (nothing to send with it, or not prepared yet while
    // sending).
    pg_result *executeAfterSent(const StatementText &text, const QList<std::optional<QByteArray>> &values,
                                const QList<unsigned int> &types);
    // The name of the statement prepared for text and types, on the server or (sent without waiting) on
    // its way there; enters the pipeline.
    QByteArray preparedWhileSending(const StatementText &text, const QList<unsigned int> &types);
    // Sends the statement prepared for text and types with its values, without waiting for the answer.
    void sendPrepared(const StatementText &text, const QList<std::optional<QByteArray>> &values,
                      const QList<unsigned int> &types);
    // Reads the answers of what was sent without waiting (see readSent); answerLast: the last one
    // answers rows, which are returned.
    pg_result *readPipeline(bool answerLast);
    // Enters libpq's pipeline mode, sending the releases held back first.
    void startSending();
    // Throws away what was sent without waiting (before a rollback).
    void discardSent() noexcept;
    // Records whether a transaction is open, while the connection can say.
    void noteTransaction();

    QString m_connectionString;
    pg_conn *m_conn = nullptr;
    bool m_gaveUpWaiting = false; // the lock-wait handler gave up on the statement last sent
    int m_clockGeneration = -1;
    bool m_waitsWithHandler = false;
    bool m_hasWorkTables = false;
    bool m_readOnly = false;
    bool m_connecting = false;
    // A transaction was open when last seen (so a connection lost now lost it).
    bool m_inTransaction = false;
    // The transaction is begun and nothing else has run in it yet.
    bool m_transactionFresh = false;
    // The running statement may wait for another workstation's lock: it runs inside a transaction, or writes.
    bool m_mayWaitForLock = false;
    // Commands sent without waiting (in pipeline mode), in order; a statement's changed-row count goes
    // where its entry points, a savepoint command has none.
    struct Sent
    {
        std::shared_ptr<qint64> changed;
        QString prepares; // the text of a statement prepared without waiting
        QList<unsigned int> types;
    };
    QList<Sent> m_sent;
    bool m_sending = false;
    // The open transaction may send without waiting.
    bool m_sendsWithoutWaiting = false;
    // A command sent without waiting failed: the transaction can only be rolled back.
    bool m_transactionFailed = false;
    // The last statement read by readPipeline failed as a prepared statement the server no longer holds as
    // prepared.
    bool m_lastSentStale = false;
    // Tables the open transaction has locked whole (before a read for update of all their rows).
    QSet<QByteArray> m_lockedTables;
    QHash<unsigned int, Table> m_tables;

    // Statements this session ran, by text: a workstation runs the same few hundred statements over
    // and over, and the server's parsing and planning of one can cost more than running it.
    static constexpr int CachedStatements = 400;
    struct CachedText
    {
        std::shared_ptr<const StatementText> text;
        QList<std::pair<QList<unsigned int>, QByteArray>> prepared; // parameter types → server's name
        quint64 used = 0;
    };
    QHash<QString, CachedText> m_texts;
    // The text's entry among the kept texts (kept again when it was dropped while a statement of it
    // was still open); `name` receives the server's name for these parameter types, if it has one.
    QHash<QString, CachedText>::iterator keptText(const StatementText &text, const QList<unsigned int> &types,
                                                  QByteArray &name);
    // Sends the text to be prepared under a new name, which it returns; throws EngineError.
    QByteArray sendPrepare(const StatementText &text, const QList<unsigned int> &types);
    quint64 m_uses = 0;
    quint64 m_prepareCount = 0;
    QByteArrayList m_unused; // prepared statements still on the server, no longer kept
    QByteArray m_releases; // "RELEASE name;" held back for the next command
};

// A statement as libpq takes it: "?" in order and ":Name" by name become $1, $2…; `names` receives
// the name of each numbered parameter ("" for a ?).
QByteArray numberedParameters(const QString &sql, QStringList &names);

// The connection string with its password removed, for messages.
QString withoutPassword(const QString &connectionString);

} // namespace hospitaldb

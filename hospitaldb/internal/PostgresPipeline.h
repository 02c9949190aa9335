// Sending without waiting: inside a transaction kept whole, statements that answer no rows, savepoints
// and releases go to the server in libpq's pipeline mode, and their answers are read together with the
// next command that waits for one (a read, the commit), in one round trip.
// Internal to the PostgreSQL session (hospitaldb/PostgresSession*.cpp and this folder).
#pragma once

#include "hospitaldb/internal/PostgresStatements.h"

#include <QByteArray>
#include <QList>
#include <QVarLengthArray>
#include <memory>
#include <optional>

struct pg_conn;
struct pg_result;

namespace hospitaldb::postgres {

class Answers;
class Connection;

using Values = QList<std::optional<QByteArray>>;
// The libpq form of text parameters: null for a null value.
using ValuePointers = QVarLengthArray<const char *, 32>;
ValuePointers valuePointers(const Values &values);
// The rows a command's answer says it inserted, changed or deleted (0 for any other command).
qint64 changedRowCount(pg_result *result);

// Loads rows in one COPY (`sql` its COPY … FROM STDIN): each row's values as text, nullopt for null.
void copyIn(pg_conn *conn, const QByteArray &sql, const QList<Values> &rows);

class Pipeline
{
public:
    Pipeline(Connection &connection, StatementCache &cache, Answers &answers);

    // Commands were sent and not yet read (the connection is in pipeline mode).
    bool sending() const;

    // Holds back a savepoint's release, for the next command to carry.
    void holdRelease(const QByteArray &name);
    // The releases held back ("RELEASE name;"…), now the caller's to send.
    QByteArray takeReleases();
    // Sends the releases held back, before a command that cannot carry them; throws EngineError.
    void sendReleases();

    // Sends a command (a savepoint, a release, the commit) without waiting.
    void sendCommand(const QByteArray &sql);
    // Sends a statement that answers no rows without waiting (prepared on the way when it was not before);
    // answers where its changed-row count will be (-1 until read).
    std::shared_ptr<qint64> sendUnanswered(const StatementText &text, const Values &values,
                                           const StatementCache::Types &types);
    // Sends a statement that answers after what was sent (after its table's lock, for a read for update
    // of a whole table) and reads everything with it in one round trip: the statement's answer.
    pg_result *sendAnswered(const StatementText &text, const Values &values, const StatementCache::Types &types);
    // Reads the answers of what was sent. A failure among them fails the transaction (only a rollback
    // follows) and is thrown.
    void readSent();
    // Throws away what was sent (before a rollback).
    void discard() noexcept;
    // The connection was made again: nothing sent or held back on the old one remains.
    void forget();

private:
    void startSending();
    // The name of the statement prepared for text and types, on the server or on its way there.
    QByteArray preparedWhileSending(const StatementText &text, const StatementCache::Types &types);
    void sendPrepared(const StatementText &text, const Values &values, const StatementCache::Types &types);
    // Reads the answers; answerLast: the last one answers rows, which are returned (`lastStale` then
    // says whether it failed as a statement the server no longer holds as prepared).
    pg_result *read(bool answerLast, bool *lastStale);

    // A command sent: a statement's changed-row count goes where `changed` points; a statement prepared
    // without waiting names its text and types, to be forgotten when the server refused it.
    struct Sent
    {
        std::shared_ptr<qint64> changed;
        std::shared_ptr<const StatementText> prepares;
        StatementCache::Types types;
    };
    Connection &m_connection;
    pg_conn *m_conn;
    StatementCache &m_cache;
    Answers &m_answers;
    QList<Sent> m_sent;
    QByteArray m_releases;
};

} // namespace hospitaldb::postgres

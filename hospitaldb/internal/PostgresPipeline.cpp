// Commands sent without waiting, in libpq's pipeline mode, and their answers read in one round trip.
#include "hospitaldb/internal/PostgresPipeline.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/internal/Libpq.h"
#include "hospitaldb/internal/PostgresConnection.h"
#include "hospitaldb/internal/PostgresErrors.h"
#include "hospitaldb/internal/PostgresResults.h"

#include <cstdlib>
#include <utility>

namespace hospitaldb::postgres {

// The pointers borrow each value's bytes, so they stay valid only while `values` lives unchanged.
// A nullopt becomes a null pointer, which libpq sends as SQL null.
ValuePointers valuePointers(const Values &values)
{
    ValuePointers pointers;
    pointers.reserve(values.size());
    for (const std::optional<QByteArray> &value : values) {
        pointers.append(value ? value->constData() : nullptr);
    }
    return pointers;
}

qint64 changedRowCount(pg_result *result)
{
    // The count ends the command's tag ("UPDATE 3"); empty for a command that counts no rows.
    qint64 count = 0;
    // PQcmdTuples gives just the count's digits, and the loop stops at the first non-digit, the
    // terminating null included: "42" gives 4, then 42. An empty string gives 0.
    for (const char *digit = libpq().PQcmdTuples(result); *digit >= '0' && *digit <= '9'; ++digit) {
        count = count * 10 + (*digit - '0');
    }
    return count;
}

void copyIn(pg_conn *conn, const QByteArray &sql, const QList<Values> &rows)
{
    Result started(libpq().PQexec(conn, sql.constData()));
    // Any status but PGRES_COPY_IN means the server did not start the copy; fail throws it and
    // frees the result.
    if (libpq().PQresultStatus(started.get()) != PGRES_COPY_IN) {
        fail(conn, started.release());
    }
    // The text format: tab between values, a line per row, \N for null, backslash escapes.
    QByteArray data;
    const auto send = [&] {
        if (libpq().PQputCopyData(conn, data.constData(), int(data.size())) != 1) {
            throw lostConnection(conn);
        }
        data.clear();
    };
    for (const Values &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) {
                data += '\t';
            }
            if (!row[i]) {
                data += "\\N";
                continue;
            }
            // Backslash, tab, newline and carriage return are escaped so that a value can never
            // end its field or row early: a tab inside a value goes as a backslash followed by t.
            for (const char c : *row[i]) {
                switch (c) {
                case '\\':
                    data += "\\\\";
                    break;
                case '\t':
                    data += "\\t";
                    break;
                case '\n':
                    data += "\\n";
                    break;
                case '\r':
                    data += "\\r";
                    break;
                default:
                    data += c;
                }
            }
        }
        data += '\n';
        // The buffer is sent once it passes 1 << 20 bytes (1048576), so a large load holds only
        // about that much plus one row in memory.
        if (data.size() > (1 << 20)) {
            send();
        }
    }
    send();
    if (libpq().PQputCopyEnd(conn, nullptr) != 1) {
        throw lostConnection(conn);
    }
    PGresult *answer = nullptr;
    // Every result is drained so the connection is ready for its next command. Only the last is
    // kept as the copy's outcome, and clearing the first, null answer does nothing.
    while (PGresult *result = libpq().PQgetResult(conn)) {
        libpq().PQclear(answer);
        answer = result;
    }
    if (!answer || libpq().PQresultStatus(answer) != PGRES_COMMAND_OK) {
        fail(conn, answer);
    }
    libpq().PQclear(answer);
}

Pipeline::Pipeline(Connection &connection, StatementCache &cache, Answers &answers)
    : m_connection(connection)
    , m_conn(connection.handle())
    , m_cache(cache)
    , m_answers(answers)
{ }

bool Pipeline::sending() const
{
    return libpq().PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF;
}

void Pipeline::holdRelease(const QByteArray &name)
{
    // Releases pile up in one string in the order they were held: holding sp1 and then sp2 gives
    // "RELEASE sp1;RELEASE sp2;".
    m_releases += "RELEASE " + name + ';';
}

QByteArray Pipeline::takeReleases()
{
    return std::exchange(m_releases, QByteArray());
}

void Pipeline::sendReleases()
{
    if (m_releases.isEmpty()) {
        return;
    }
    // All the releases go in one simple query, waited for, whose answer is the last statement's.
    Result result(libpq().PQexec(m_conn, takeReleases().constData()));
    if (libpq().PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        fail(m_conn, result.release());
    }
}

void Pipeline::forget()
{
    m_sent.clear();
    m_releases.clear();
}

void Pipeline::startSending()
{
    if (sending()) {
        return;
    }
    if (!libpq().PQenterPipelineMode(m_conn)) {
        throw lostConnection(m_conn);
    }
    // A savepoint that waits: the releases held back go first.
    const QByteArray releases = takeReleases();
    // Each held release is sent as its own command, ahead of whatever started the sending. The
    // trailing ';' leaves an empty last piece, which is skipped. The call to startSending inside
    // sendCommand returns at once, because the pipeline is already on.
    for (const QByteArray &release : releases.split(';')) {
        if (!release.isEmpty()) {
            sendCommand(release);
        }
    }
}

void Pipeline::sendCommand(const QByteArray &sql)
{
    startSending();
    if (!libpq().PQsendQueryParams(m_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)) {
        discard();
        throw lostConnection(m_conn);
    }
    m_connection.started();
    // An empty entry keeps m_sent in step with the commands sent, since read pairs the answers
    // with the entries by position.
    m_sent.append(Sent {});
}

std::shared_ptr<qint64> Pipeline::sendUnanswered(const StatementText &text, const Values &values,
                                                 const StatementCache::Types &types)
{
    sendPrepared(text, values, types);
    auto changed = std::make_shared<qint64>(-1);
    // This entry follows any prepare entry that preparedWhileSending added, the same order in
    // which the prepare and the execute were sent. read writes the changed-row count through the
    // shared pointer.
    m_sent.append({changed, {}, {}});
    return changed;
}

pg_result *Pipeline::sendAnswered(const StatementText &text, const Values &values, const StatementCache::Types &types)
{
    QSet<QByteArray> &locked = m_connection.lockedTables();
    if (!text.locksWholeTable.isEmpty() && !locked.contains(text.locksWholeTable)) {
        // Workstations queue for a counter on its table's lock, which a waiting statement takes without a
        // snapshot: the versions of the counter row the holder leaves behind can go at once instead of
        // piling up for every waiter to read through. The row is read for update after it all the same.
        // The lock is kept prepared as the statements are: every save takes it.
        const std::shared_ptr<const StatementText> lock = m_cache.text(
            QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(QString::fromUtf8(text.locksWholeTable)));
        sendPrepared(*lock, {}, {});
        m_sent.append(Sent {});
        locked.insert(text.locksWholeTable);
    }
    sendPrepared(text, values, types);
    m_sent.append(Sent {});
    bool stale = false;
    try {
        return read(true, &stale);
    } catch (const EngineError &) {
        if (stale) {
            // Its prepared form went stale on the server: prepared afresh at its next run.
            m_cache.forget(text, types, true);
        }
        throw;
    }
}

void Pipeline::sendPrepared(const StatementText &text, const Values &values, const StatementCache::Types &types)
{
    const QByteArray name = preparedWhileSending(text, types);
    const ValuePointers pointers = valuePointers(values);
    if (!libpq().PQsendQueryPrepared(m_conn, name.constData(), int(values.size()), pointers.constData(), nullptr,
                                     nullptr, 0)) {
        discard();
        throw lostConnection(m_conn);
    }
    m_connection.started();
}

QByteArray Pipeline::preparedWhileSending(const StatementText &text, const StatementCache::Types &types)
{
    // The cache is asked first. An empty name means the text is not yet prepared with these types,
    // so a new name is prepared on the way, its prepare queued ahead of the statement that uses
    // it.
    QByteArray name = m_cache.preparedName(text, types);
    startSending();
    if (!name.isEmpty()) {
        return name;
    }
    name = m_cache.newName();
    if (!libpq().PQsendPrepare(m_conn, name.constData(), text.sql.constData(), int(types.size()), types.constData())) {
        discard();
        throw lostConnection(m_conn);
    }
    // The name is kept before the server confirms it, so later statements in this pipeline reuse
    // it. The entry below lets read forget it again if the prepare fails.
    m_cache.keep(text, types, name);
    m_sent.append({nullptr, text.shared_from_this(), types});
    return name;
}

void Pipeline::readSent()
{
    read(false, nullptr);
}

pg_result *Pipeline::read(bool answerLast, bool *lastStale)
{
    if (!sending()) {
        return nullptr;
    }
    m_answers.expect(true);
    PGresult *failed = nullptr;
    Result answer;
    // The sync asks the server to answer everything sent. Each entry takes the results until a
    // null, which ends one command's answers. If the sync cannot be sent, nothing is read and the
    // check for a lost connection below decides.
    if (libpq().PQpipelineSync(m_conn)) {
        for (qsizetype i = 0; i < m_sent.size(); ++i) {
            const Sent &sent = m_sent[i];
            // With three entries and answerLast set, only index 2 is last; a lock or a prepare
            // sent first sits at a lower index.
            const bool last = answerLast && i == m_sent.size() - 1;
            while (PGresult *result = m_answers.next()) {
                const ExecStatusType status = libpq().PQresultStatus(result);
                if (sent.prepares && status != PGRES_COMMAND_OK) {
                    // Not prepared after all: prepared again at its next use.
                    m_cache.forget(*sent.prepares, sent.types, false);
                }
                if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                    if (sent.changed) {
                        *sent.changed = changedRowCount(result);
                    }
                    if (last) {
                        answer.reset(result);
                        continue;
                    }
                } else if (status != PGRES_PIPELINE_ABORTED && !failed) {
                    // Only the first real failure is kept, to be thrown. The PIPELINE_ABORTED
                    // answers of the commands skipped after it, and any later failure, are
                    // cleared.
                    failed = result;
                    if (last) {
                        *lastStale = isStalePrepared(result);
                    }
                    continue;
                }
                libpq().PQclear(result);
            }
        }
        // The answer to the sync itself.
        while (PGresult *result = m_answers.next()) {
            const bool sync = libpq().PQresultStatus(result) == PGRES_PIPELINE_SYNC;
            libpq().PQclear(result);
            if (sync) {
                break;
            }
        }
    }
    m_sent.clear();
    libpq().PQexitPipelineMode(m_conn);
    // A connection lost with no failure read still throws: the empty fatal result carries libpq's
    // own message through fail.
    if (!failed && m_connection.isLost()) {
        failed = libpq().PQmakeEmptyPGresult(m_conn, PGRES_FATAL_ERROR);
    }
    if (failed) {
        if (m_connection.isUp()) {
            m_connection.failTransaction();
        }
        fail(m_conn, failed);
    }
    // Giving up a lock wait sent a cancel, so a transaction the server has not left idle is
    // failed, leaving only a rollback.
    if (m_answers.gaveUp() && m_connection.inTransaction() && !m_connection.serverIdle()) {
        m_connection.failTransaction();
    }
    m_answers.refuseFinishedAfterGivingUp(nullptr);
    if (answerLast && !answer) {
        throw lostConnection(m_conn);
    }
    return answer.release();
}

void Pipeline::discard() noexcept
{
    if (!sending()) {
        return;
    }
    try {
        // An EngineError is dropped because a rollback follows, but what was sent is still read
        // and pipeline mode is left.
        readSent();
    } catch (const EngineError &) {
        // Rolled back next.
    }
}

} // namespace hospitaldb::postgres

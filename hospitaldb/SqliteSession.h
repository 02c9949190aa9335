// A session on a data folder: NUCLEAR.sqlite as main, the other databases attached under their names,
// the registered functions and this connection's TEMP work tables.
#pragma once

#include "hospitaldb/ServerSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "hospitaldb/WriterQueue.h"

#include <QMultiHash>
#include <chrono>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace hospitaldb {

class SqliteSession : public ServerSession
{
public:
    // Opens the folder's databases; every file must exist already. Throws EngineError.
    explicit SqliteSession(const QString &folder);
    ~SqliteSession() override;

    EngineKind kind() const override { return EngineKind::Sqlite; }
    QString location() const override { return m_folder; }
    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void run(const QString &sql) override;
    TransactionState transactionState() const override;
    // A writing transaction first waits for its turn among the folder's writers (WriterQueue), then
    // takes SQLite's write lock; the turn passes on when the transaction ends.
    void begin(bool writes) override;
    void rollback() override;
    // Nothing is sent ahead on a data folder, but a transaction kept whole needs no savepoint per call.
    void keepWhole() override { m_keptWhole = inTransaction(); }
    bool keptWhole() const override { return m_keptWhole && inTransaction(); }
    void stopWriting() override;
    QString qualifiedTable(const QString &database, const QString &table) const override;
    // The schema name a database of the folder is attached under: main for NUCLEAR, temp for TEMP, else its own.
    static QString schemaName(const QString &database);
    QString databaseConcerned(const EngineError &error) override;

    // SQLite's integrity check of one database file, opened read-only on its own: empty when the file
    // is sound, else what is damaged (a few lines). `quick` skips the index-content checks.
    static QString integrityProblems(const QString &file, bool quick);

    sqlite3 *handle() const { return m_db; }
    const QString &folder() const { return m_folder; }

private:
    static int onBusy(void *session, int attempt);
    // Notes the tables a statement being prepared writes (see SqlitePrepared::writes); allows everything.
    static int onAuthorize(void *session, int action, const char *table, const char *column, const char *database,
                           const char *trigger);
    // Whether to go on waiting for another workstation: the handler's answer (or the clock's) for the
    // time really waited since the wait began.
    bool goOnWaiting() const;
    // The milliseconds since the current wait began.
    int waitedMs() const;
    // Passes the turn on once no transaction is open any more.
    void leaveQueueWhenDone() noexcept;

    // Statements prepared before and not in use, by text: a connection runs the same few hundred
    // statements over and over, and preparing one can cost more than running it.
    static constexpr int CachedStatements = 400;
    QMultiHash<QString, SqlitePrepared> m_idle;
    // Lets a statement that outlives the session finalize itself instead of coming back.
    std::shared_ptr<SqliteSession *> m_self = std::make_shared<SqliteSession *>(this);

    QString m_folder;
    sqlite3 *m_db = nullptr;
    WriterQueue m_writers;
    // When the current wait for another workstation began; a writing begin's wait runs on through
    // its turn in the queue and SQLite's lock.
    std::chrono::steady_clock::time_point m_waitSince;
    bool m_beginning = false;
    // While a statement is prepared: the tables it writes, as the engine names them.
    QList<SqlitePrepared::WrittenTable> *m_writesSeen = nullptr;
    // The open transaction is kept whole (keepWhole); cleared when it ends.
    bool m_keptWhole = false;
};

} // namespace hospitaldb

// A session on a data folder: main and attached databases, functions and TEMP work tables.
#include "hospitaldb/SqliteSession.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"
#include "hospitaldb/ScalarFunctions.h"
#include "hospitaldb/SqlText.h"
#include "hospitaldb/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <limits>
#include <sqlite3.h>

namespace hospitaldb {

// Waits for another workstation's lock in short sleeps, asking the session's handler (or the clock)
// whether to go on.
int SqliteSession::onBusy(void *data, int attempt)
{
    auto *session = static_cast<SqliteSession *>(data);
    // Only the first retry of a blocked call starts the clock, and not during a writing begin:
    // that clock started before the turn in the writers' queue, so the queue wait and SQLite's
    // lock wait count as one span against the same limit.
    if (attempt == 0 && !session->m_beginning) {
        session->m_waitSince = std::chrono::steady_clock::now();
    }
    // Returning 0 makes SQLite give up and report SQLITE_BUSY; returning 1 makes it retry the
    // blocked call after the sleep.
    if (!session->goOnWaiting()) {
        return 0;
    }
    // The limit is judged by the clock in goOnWaiting, not by counting steps, so slow or late
    // sleeps do not stretch it.
    constexpr int StepMs = 10;
    sqlite3_sleep(StepMs);
    return 1;
}

int SqliteSession::onAuthorize(void *data, int action, const char *table, const char *column, const char *database,
                               const char *trigger)
{
    Q_UNUSED(column)
    Q_UNUSED(trigger)
    auto *session = static_cast<SqliteSession *>(data);
    const bool writes = action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
    // Only writing actions matter, and only while prepare has pointed m_writesSeen at its list; at
    // any other time, such as while a statement runs, nothing is noted.
    if (!session->m_writesSeen || !writes || !table || !database) {
        return SQLITE_OK;
    }
    const QString name = QString::fromUtf8(table);
    const QString schema = QString::fromUtf8(database);
    // Tables are matched by name alone, so each written table is noted once even though SQLite
    // asks once per updated column.
    for (const SqlitePrepared::WrittenTable &seen : std::as_const(*session->m_writesSeen)) {
        if (seen.table.compare(name, Qt::CaseInsensitive) == 0) {
            return SQLITE_OK;
        }
    }
    // The work tables (temp) live in no file of the folder.
    QString file;
    // Maps the engine's schema back to the folder's file. For example, "main" matches NUCLEAR
    // through schemaName and gives NUCLEAR's file, while "temp" leaves the file empty.
    for (const QString &attached : databaseNames()) {
        if (schemaName(attached).compare(schema, Qt::CaseInsensitive) == 0 && schema != QLatin1String("temp")) {
            file = databaseFile(session->m_folder, attached);
        }
    }
    // The file lets a later constraint failure name the database that refused
    // (SqliteStatement::refusingFile).
    session->m_writesSeen->append({name, file});
    return SQLITE_OK;
}

int SqliteSession::waitedMs() const
{
    const auto waited
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_waitSince);
    // Clamped so a very long wait cannot overflow the int.
    return int(std::min<qint64>(waited.count(), std::numeric_limits<int>::max()));
}

bool SqliteSession::goOnWaiting() const
{
    const int waited = waitedMs();
    // A handler set on the session decides from the milliseconds waited; without one, waiting
    // stops once LockWaitMs has passed.
    return lockWaitHandler() ? lockWaitHandler()(waited) : waited < LockWaitMs;
}

void SqliteSession::leaveQueueWhenDone() noexcept
{
    // sqlite3_get_autocommit is 0 while a transaction is open, and the turn is kept until it
    // closes.
    if (sqlite3_get_autocommit(m_db) == 0) {
        return;
    }
    m_keptWhole = false;
    // A reading transaction never took a ticket, so leave is called only when one is held.
    if (m_writers.holdsTicket()) {
        m_writers.leave();
    }
}

SqliteSession::SqliteSession(const QString &folder)
    : m_folder(QDir(folder).absolutePath())
    , m_writers(m_folder)
{
    // Checked up front so the error names the missing database, and tells a missing file in an
    // existing folder (MissingDatabase) from a folder that cannot be reached.
    for (const QString &name : databaseNames()) {
        if (!QFileInfo::exists(databaseFile(m_folder, name))) {
            throw EngineError(EngineError::CannotOpen,
                              QStringLiteral("Cannot open database \"%1\": %2 does not exist.")
                                  .arg(name, QDir::toNativeSeparators(databaseFile(m_folder, name))),
                              QFileInfo::exists(m_folder) ? ErrorClass::MissingDatabase : ErrorClass::CannotReach,
                              databaseFile(m_folder, name));
        }
    }
    const QByteArray mainFile = QFile::encodeName(databaseFile(m_folder, databaseNames().first()));
    // Without SQLITE_OPEN_CREATE, a missing main file is not created.
    const int rc = sqlite3_open_v2(mainFile.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. Its message is read before the
        // handle is closed.
        const EngineError error(rc, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
        sqlite3_close(m_db);
        throw error;
    }
    try {
        // Extended codes give EngineError the detailed cause it classifies errors by.
        sqlite3_extended_result_codes(m_db, 1);
        // Both callbacks get this session as their data pointer.
        sqlite3_busy_handler(m_db, onBusy, this);
        sqlite3_set_authorizer(m_db, onAuthorize, this);
        for (const QString &name : databaseNames().mid(1)) {
            try {
                // The schema name can only go into the text; the file path is bound as a
                // parameter, so it needs no quoting.
                SqliteStatement attach(m_db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(name).toUtf8().constData());
                attach.bind(1, QVariant(databaseFile(m_folder, name)));
                attach.step();
            } catch (const EngineError &error) {
                // The error names the file whose attach failed.
                throw error.concerning(databaseFile(m_folder, name));
            }
        }
        // One commit across several files is atomic only with the rollback journal.
        run(QStringLiteral("PRAGMA journal_mode = DELETE"));
        ScalarFunctions::installOn(m_db);
        run(workTableSchema());
    } catch (const EngineError &error) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        // A classified error not yet tied to a file gets one from databaseConcerned; General
        // errors are rethrown as they are.
        if (error.database().isEmpty() && error.errorClass() != ErrorClass::General) {
            throw error.concerning(databaseConcerned(error));
        }
        throw;
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SqliteSession::~SqliteSession()
{
    // Reset first, so statements still alive finalize themselves instead of going back into m_idle
    // while it is being destroyed.
    m_self.reset();
    // Idle statements are finalized before closing, because sqlite3_close fails and leaves the
    // connection open while statements remain.
    for (const SqlitePrepared &idle : std::as_const(m_idle)) {
        sqlite3_finalize(idle.statement);
    }
    sqlite3_close(m_db);
}

TransactionState SqliteSession::transactionState() const
{
    // SQLite rolls a transaction back by itself after some failures: it is then simply gone.
    return sqlite3_get_autocommit(m_db) == 0 ? TransactionState::Active : TransactionState::None;
}

std::unique_ptr<Statement> SqliteSession::prepare(const QString &sql)
{
    // Comes back to the idle statements when done with, unless the session has gone or keeps enough.
    SqliteStatement::GiveBack giveBack = [self = std::weak_ptr<SqliteSession *>(m_self), sql](SqlitePrepared &&done) {
        const std::shared_ptr<SqliteSession *> session = self.lock();
        // The cache is capped at CachedStatements entries; anything beyond that is finalized. A
        // QMultiHash keeps several copies of one text when it is in use more than once at the same
        // time.
        if (session && (*session)->m_idle.size() < CachedStatements) {
            (*session)->m_idle.insert(sql, std::move(done));
        } else {
            sqlite3_finalize(done.statement);
        }
    };
    // A cached copy comes back with its noted writes, parameter names and column caches.
    if (const auto idle = m_idle.find(sql); idle != m_idle.end()) {
        SqlitePrepared known = std::move(idle.value());
        m_idle.erase(idle);
        return std::make_unique<SqliteStatement>(m_db, std::move(known), std::move(giveBack));
    }
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    QList<SqlitePrepared::WrittenTable> writes;
    // The authorizer runs inside sqlite3_prepare_v2 and fills this local list. The guard clears
    // the pointer if preparing throws, so the authorizer never reaches a dead local.
    m_writesSeen = &writes;
    auto seen = qScopeGuard([this] { m_writesSeen = nullptr; });
    SqliteStatement statement(m_db, text.constData(), &tail);
    seen.dismiss();
    m_writesSeen = nullptr;
    // Rejects text that holds no statement, and any statement after the first. For "SELECT 1;
    // SELECT 2" the tail " SELECT 2" prepares to a non-empty statement and this throws. The tail's
    // writes are not noted, because m_writesSeen is already null.
    if (statement.isEmpty() || !SqliteStatement(m_db, tail).isEmpty()) {
        throw EngineError(EngineError::NotAllowed,
                          QStringLiteral("Exactly one statement is prepared at a time: %1").arg(sql));
    }
    // Ownership moves from the temporary wrapper into the prepared record, so its destructor
    // finalizes nothing.
    SqlitePrepared prepared = statement.release();
    prepared.writes = std::move(writes);
    prepared.transactionControl = sqlIsTransactionControl(sql);
    return std::make_unique<SqliteStatement>(m_db, std::move(prepared), std::move(giveBack));
}

void SqliteSession::begin(bool writes)
{
    // Any begin ends the previous kept-whole state.
    m_keptWhole = false;
    if (!writes) {
        // A plain BEGIN takes no lock up front and needs no turn in the queue.
        run(QStringLiteral("BEGIN"));
        return;
    }
    m_waitSince = std::chrono::steady_clock::now();
    m_beginning = true;
    // While set, onBusy keeps the start time set just above.
    const auto waited = qScopeGuard([this] { m_beginning = false; });
    // lockWaitPause turns the time waited so far into the pause before the queue asks again.
    const auto nextAsk = [this] {
        return lockWaitPause(waitedMs());
    };
    if (!m_writers.enter([this] { return goOnWaiting(); }, nextAsk)) {
        // A turn that never comes is reported like SQLite's own lock timeout, as SQLITE_BUSY.
        throw EngineError(SQLITE_BUSY, QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)));
    }
    // Fails as Busy (passing the turn on) when a writer outside the queue keeps the lock too long.
    run(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteSession::rollback()
{
    // SQLite fails a ROLLBACK when no transaction is open.
    if (inTransaction()) {
        run(QStringLiteral("ROLLBACK"));
    }
    // The engine may have rolled back by itself after a failure.
    leaveQueueWhenDone();
}

void SqliteSession::stopWriting()
{
    // Once this has run, any statement that would write fails on this connection.
    run(QStringLiteral("PRAGMA query_only = 1"));
}

QString SqliteSession::schemaName(const QString &database)
{
    // For example, "Nuclear" gives "main", "temp" gives "temp", and "PATIENT_DATA" is returned
    // unchanged.
    if (database.compare(QLatin1String("NUCLEAR"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("main");
    }
    if (database.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("temp");
    }
    return database;
}

QString SqliteSession::qualifiedTable(const QString &database, const QString &table) const
{
    const QString schema = schemaName(database);
    QString name = table;
    // Embedded quotes are doubled: table a"b of NUCLEAR gives main."a""b". The schema itself is
    // not quoted.
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return schema + QStringLiteral(".\"") + name + QLatin1Char('"');
}

QString SqliteSession::databaseConcerned(const EngineError &error)
{
    if (!error.database().isEmpty()) {
        return error.database();
    }
    const QString mainFile = databaseFile(m_folder, databaseNames().first());
    switch (error.errorClass()) {
    case ErrorClass::MissingObject: {
        // "no such table: PATIENT_DATA.tbPatient": the database before the dot, else NUCLEAR.
        static const QRegularExpression qualified(QStringLiteral(":\\s*(\\w+)\\.\\w+"));
        // Captures PATIENT_DATA from the example above. An unqualified "no such table: tbX"
        // captures nothing, matches no name, and falls to the main file.
        const QString database = qualified.match(error.message()).captured(1);
        for (const QString &name : databaseNames()) {
            if (name.compare(database, Qt::CaseInsensitive) == 0) {
                return databaseFile(m_folder, name);
            }
        }
        return mainFile;
    }
    case ErrorClass::Damaged:
        // Rare, and writing stops after it: worth reading each file to name the damaged one.
        for (const QString &name : databaseNames()) {
            // A quick check of each file in turn. The first with problems is named; if none has
            // any, the folder is.
            if (!integrityProblems(databaseFile(m_folder, name), true).isEmpty()) {
                return databaseFile(m_folder, name);
            }
        }
        return m_folder;
    case ErrorClass::ReadOnly:
        for (const QString &name : databaseNames()) {
            // The first file that cannot be written is named.
            if (!QFileInfo(databaseFile(m_folder, name)).isWritable()) {
                return databaseFile(m_folder, name);
            }
        }
        return m_folder;
    case ErrorClass::DiskFull:
    case ErrorClass::Busy:
        // Both concern the folder as a whole rather than one file.
        return m_folder;
    default:
        return mainFile;
    }
}

QString SqliteSession::integrityProblems(const QString &file, bool quick)
{
    sqlite3 *db = nullptr;
    QString problems;
    // Opened on its own read-only connection. Failing to open is itself reported as the problem.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problems = QString::fromUtf8(db ? sqlite3_errmsg(db) : "cannot open the file");
    } else {
        sqlite3_busy_timeout(db, LockWaitMs);
        sqlite3_stmt *check = nullptr;
        // Either check reports at most 20 problem lines.
        const char *pragma = quick ? "PRAGMA quick_check(20)" : "PRAGMA integrity_check(20)";
        int rc = sqlite3_prepare_v2(db, pragma, -1, &check, nullptr);
        QStringList lines;
        if (rc == SQLITE_OK) {
            // Each row is one line; a sound file gives exactly one row, "ok".
            while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
                lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
            }
        }
        // A failed prepare or step adds the engine's message, so the failure still counts as a
        // problem.
        if (rc != SQLITE_DONE) {
            lines << QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(check);
        // Anything other than exactly "ok" is a problem; for example, "ok" followed by an error
        // message still is.
        if (lines != QStringList {QStringLiteral("ok")}) {
            problems = lines.join(QLatin1Char('\n'));
        }
    }
    // Also reached after a failed open, to free any handle SQLite gave back.
    sqlite3_close(db);
    return problems;
}

void SqliteSession::run(const QString &sql)
{
    // A COMMIT or ROLLBACK (or a BEGIN that failed) ends this writer's turn.
    const auto settled = qScopeGuard([this] { leaveQueueWhenDone(); });
    // One statement (BEGIN, COMMIT, SAVEPOINT…) runs prepared once, from the idle statements.
    if (!sql.contains(QLatin1Char(';'))) {
        const std::unique_ptr<Statement> statement = prepare(sql);
        // Rows are stepped through and discarded.
        while (statement->step()) { }
        return;
    }
    char *message = nullptr;
    // Text with a semicolon goes through sqlite3_exec, which runs the statements in turn and stops
    // at the first failure. Its message is allocated by SQLite and freed with sqlite3_free.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        // Uses the extended code, like every other error of this session.
        throw EngineError(sqlite3_extended_errcode(m_db), text);
    }
}

} // namespace hospitaldb

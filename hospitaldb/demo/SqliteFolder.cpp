// Direct SQLite access to a whole data folder (main file plus attached databases) for loading data in bulk.
#include "SqliteFolder.h"

#include "hospitaldb/DataFolder.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <stdexcept>

namespace hospitaldb {

FolderStatement::FolderStatement(sqlite3 *db, const QString &sql)
    : m_db(db)
    , m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        fail("prepare");
    }
}

FolderStatement::~FolderStatement()
{
    sqlite3_finalize(m_stmt);
}

void FolderStatement::fail(const char *what) const
{
    throw std::runtime_error(QStringLiteral("%1 failed: %2 [%3]")
                                 .arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql)
                                 .toStdString());
}

FolderStatement &FolderStatement::bind(int index, const QString &text)
{
    return bind(index, text.toUtf8());
}

FolderStatement &FolderStatement::bind(int index, const char *text, int size)
{
    if (sqlite3_bind_text(m_stmt, index, text, size, SQLITE_TRANSIENT) != SQLITE_OK) {
        fail("bind");
    }
    return *this;
}

FolderStatement &FolderStatement::bind(int index, qint64 number)
{
    if (sqlite3_bind_int64(m_stmt, index, number) != SQLITE_OK) {
        fail("bind");
    }
    return *this;
}

FolderStatement &FolderStatement::bind(int index, const QVariant &value)
{
    if (value.isNull()) {
        return bindNull(index);
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return bind(index, value.toLongLong());
    default:
        return bind(index, value.toString());
    }
}

FolderStatement &FolderStatement::bindNull(int index)
{
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK) {
        fail("bind");
    }
    return *this;
}

bool FolderStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        fail("step");
    }
    return false;
}

void FolderStatement::run()
{
    while (step()) { }
    reset();
}

void FolderStatement::reset()
{
    sqlite3_reset(m_stmt);
}

qint64 FolderStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString FolderStatement::text(int column) const
{
    const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return chars ? QString::fromUtf8(chars, sqlite3_column_bytes(m_stmt, column)) : QString();
}

bool FolderStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

SqliteFolder::SqliteFolder(const QString &folder)
    : m_folder(folder)
{
    const QString mainFile = databaseFile(folder, databaseNames().first());
    if (!QFileInfo::exists(mainFile)) {
        throw std::runtime_error(
            QStringLiteral("%1: no data folder here (run init first)").arg(mainFile).toStdString());
    }
    if (sqlite3_open_v2(QFile::encodeName(mainFile).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "cannot open");
        sqlite3_close(m_db);
        throw std::runtime_error(QStringLiteral("%1: %2").arg(mainFile, message).toStdString());
    }
    sqlite3_busy_timeout(m_db, 10000);
    try {
        for (qsizetype i = 1; i < databaseNames().size(); ++i) {
            const QString &name = databaseNames().at(i);
            const QString file = databaseFile(folder, name);
            if (!QFileInfo::exists(file)) {
                throw std::runtime_error(QStringLiteral("%1: missing from the data folder").arg(file).toStdString());
            }
            prepare(QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(name))->bind(1, file).run();
        }
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SqliteFolder::~SqliteFolder()
{
    sqlite3_close(m_db);
}

void SqliteFolder::exec(const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "failed");
        sqlite3_free(error);
        throw std::runtime_error(message.toStdString());
    }
}

void SqliteFolder::transaction(const std::function<void()> &work)
{
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (!sqlite3_get_autocommit(m_db)) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

std::unique_ptr<FolderStatement> SqliteFolder::prepare(const QString &sql)
{
    return std::make_unique<FolderStatement>(m_db, sql);
}

void SqliteFolder::insertRows(const QString &sql, const QList<QVariantList> &rows)
{
    auto statement = prepare(sql);
    for (const QVariantList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            statement->bind(int(i + 1), row.at(i));
        }
        statement->run();
    }
}

qint64 SqliteFolder::scalar(const QString &sql)
{
    auto statement = prepare(sql);
    return statement->step() ? statement->integer(0) : 0;
}

QString SqliteFolder::scalarText(const QString &sql)
{
    auto statement = prepare(sql);
    return statement->step() ? statement->text(0) : QString();
}

} // namespace hospitaldb

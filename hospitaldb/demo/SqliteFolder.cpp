// A data folder or server opened for loading data in bulk: statements straight on the engine session.
#include "SqliteFolder.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/SqliteSession.h"

#include <QFileInfo>
#include <stdexcept>

namespace hospitaldb {

FolderStatement::FolderStatement(ServerSession &session, const QString &sql)
    : m_sql(sql)
{
    try {
        m_statement = session.prepare(sql);
    } catch (const EngineError &error) {
        fail("prepare", error.message());
    }
}

FolderStatement::~FolderStatement() = default;

void FolderStatement::fail(const char *what, const QString &message) const
{
    throw std::runtime_error(
        QStringLiteral("%1 failed: %2 [%3]").arg(QLatin1String(what), message, m_sql).toStdString());
}

FolderStatement &FolderStatement::bind(int index, const QString &text)
{
    m_statement->bind(index, QVariant(text));
    return *this;
}

FolderStatement &FolderStatement::bind(int index, const char *text, int size)
{
    return bind(index, QString::fromUtf8(text, size));
}

FolderStatement &FolderStatement::bind(int index, qint64 number)
{
    m_statement->bind(index, QVariant(qlonglong(number)));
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
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return bind(index, qint64(value.toLongLong()));
    default:
        return bind(index, value.toString());
    }
}

FolderStatement &FolderStatement::bindNull(int index)
{
    m_statement->bind(index, QVariant());
    return *this;
}

bool FolderStatement::step()
{
    try {
        return m_statement->step();
    } catch (const EngineError &error) {
        fail("step", error.message());
    }
}

void FolderStatement::run()
{
    while (step()) { }
    reset();
}

void FolderStatement::reset()
{
    m_statement->reset();
}

qint64 FolderStatement::integer(int column) const
{
    return m_statement->stored(column).toLongLong();
}

QString FolderStatement::text(int column) const
{
    return m_statement->stored(column).toString();
}

bool FolderStatement::isNull(int column) const
{
    return m_statement->stored(column).isNull();
}

SqliteFolder::SqliteFolder(const QString &location)
    : m_folder(location)
{
    const ServerAddress address = ServerAddress::fromText(location);
    if (address.engine == EngineKind::Sqlite) {
        const QString mainFile = databaseFile(location, databaseNames().first());
        if (!QFileInfo::exists(mainFile)) {
            throw std::runtime_error(
                QStringLiteral("%1: no data folder here (run init first)").arg(mainFile).toStdString());
        }
    }
    try {
        m_session = ServerSession::open(address);
    } catch (const EngineError &error) {
        throw std::runtime_error(error.message().toStdString());
    }
}

SqliteFolder::~SqliteFolder()
{
    // Rows loaded with their keys given: the server's identities go on past them.
    if (auto *server = dynamic_cast<PostgresSession *>(m_session.get())) {
        try {
            server->resyncIdentities();
        } catch (const EngineError &) {
        }
    }
}

bool SqliteFolder::onServer() const
{
    return m_session->kind() == EngineKind::Postgres;
}

sqlite3 *SqliteFolder::handle() const
{
    auto *sqlite = dynamic_cast<SqliteSession *>(m_session.get());
    return sqlite ? sqlite->handle() : nullptr;
}

void SqliteFolder::exec(const QString &sql)
{
    try {
        m_session->run(sql);
    } catch (const EngineError &error) {
        throw std::runtime_error(error.message().toStdString());
    }
}

void SqliteFolder::transaction(const std::function<void()> &work)
{
    m_session->begin(true);
    try {
        work();
        m_session->commit();
    } catch (...) {
        try {
            m_session->rollback();
        } catch (const EngineError &) {
        }
        throw;
    }
    if (auto *server = dynamic_cast<PostgresSession *>(m_session.get())) {
        // Rows loaded with their keys given: the identities go on past them.
        server->resyncIdentities();
    }
}

std::unique_ptr<FolderStatement> SqliteFolder::prepare(const QString &sql)
{
    return std::make_unique<FolderStatement>(*m_session, sql);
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

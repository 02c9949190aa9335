// A connection to the stand-in hospital server: statements, procedures, recordsets, transactions.
#include "platform/db/Connection.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/ProcedureRunner.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/Statement.h"
#include "platform/db/CallLog.h"
#include "platform/db/ConnectionCore.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"

#include <QDir>

namespace db {

namespace {

const QString DataSourceKey = QStringLiteral("Data Source");
const QString CatalogKey = QStringLiteral("Initial Catalog");

// The folder and default database a connection string names.
std::pair<QString, QString> readConnectionString(const QString &connectionString)
{
    if (!connectionString.contains(QLatin1Char('='))) {
        return {connectionString.trimmed(), QString()};
    }
    QString folder;
    QString catalog;
    for (const QString &part : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = part.section(QLatin1Char('='), 1).trimmed();
        if (key.compare(DataSourceKey, Qt::CaseInsensitive) == 0) {
            folder = value;
        } else if (key.compare(CatalogKey, Qt::CaseInsensitive) == 0) {
            catalog = value;
        }
    }
    return {folder, catalog};
}

} // namespace

Connection::Connection()
    : m_core(std::make_shared<ConnectionCore>())
{ }

Connection::Connection(const QString &connectionString)
    : Connection()
{
    Open(connectionString);
}

void Connection::Open(const QString &connectionString)
{
    const auto [folder, catalog] = readConnectionString(connectionString);
    if (folder.isEmpty()) {
        throw DbError(hospitaldb::EngineError::CannotOpen,
                      QStringLiteral("The connection string names no data folder."));
    }
    m_core->open(folder);
    if (!catalog.isEmpty()) {
        setDefaultDatabase(catalog);
    }
}

void Connection::Close()
{
    m_core->close();
}

int Connection::State() const
{
    return m_core->isOpen() ? 1 : 0;
}

QString Connection::ConnectionString() const
{
    if (!m_core->isOpen()) {
        return QString();
    }
    return QStringLiteral("%1=%2;%3=%4")
        .arg(DataSourceKey, QDir::toNativeSeparators(m_core->folder()), CatalogKey, m_defaultDatabase);
}

QString Connection::DefaultDatabase() const
{
    return m_defaultDatabase;
}

void Connection::setDefaultDatabase(const QString &name)
{
    if (name.trimmed().compare(QLatin1String("NUCLEAR"), Qt::CaseInsensitive) != 0) {
        throw DbError(hospitaldb::EngineError::NotAllowed,
                      QStringLiteral("Cannot make \"%1\" the default database: bare names are NUCLEAR's.").arg(name));
    }
    m_defaultDatabase = QStringLiteral("NUCLEAR");
}

Recordset Connection::execute(const QString &sql, const QList<Value> &parameters)
{
    return run(sql, parameters, {}, false);
}

Recordset Connection::open(const QString &sql, const QList<Value> &parameters, const ColumnTypes &types)
{
    return run(sql, parameters, types, true);
}

Recordset Connection::run(const QString &sql, const QList<Value> &parameters, const ColumnTypes &types, bool updatable)
{
    CallLog::instance().record(CallLogEntry::Kind::Statement, sql, parameters);
    m_core->beforeStatement();
    hospitaldb::ServerSession &session = m_core->session();
    hospitaldb::ResultSet rows = translated([&] {
        const QByteArray text = Dialect::toSqlite(sql).toUtf8();
        const char *tail = nullptr;
        hospitaldb::Statement statement(session.handle(), text.constData(), &tail);
        if (statement.isEmpty() || !hospitaldb::Statement(session.handle(), tail).isEmpty()) {
            throw DbError(hospitaldb::EngineError::NotAllowed,
                          QStringLiteral("Exactly one statement is run at a time: %1").arg(sql));
        }
        if (statement.isTransactionControl()) {
            throw DbError(hospitaldb::EngineError::NotAllowed,
                          QStringLiteral("Transactions are begun and ended through the connection, not by statement."));
        }
        if (statement.parameterCount() != parameters.size()) {
            throw DbError(hospitaldb::EngineError::NotAllowed,
                          QStringLiteral("The statement takes %1 values; %2 were given: %3")
                              .arg(statement.parameterCount())
                              .arg(parameters.size())
                              .arg(sql));
        }
        for (int i = 0; i < parameters.size(); ++i) {
            statement.bind(i + 1, hospitaldb::toStored(parameters[i], hospitaldb::ColumnType::Unknown));
        }
        if (statement.columnCount() == 0) {
            while (statement.step()) { }
            statement.reset();
            return hospitaldb::ResultSet();
        }
        return hospitaldb::ResultSet::readAll(statement, types);
    });
    return Recordset(std::move(rows), m_core, updatable);
}

Recordset Connection::call(const QString &procedure, const QList<Value> &arguments)
{
    CallLog::instance().record(CallLogEntry::Kind::Call, procedure, arguments);
    m_core->beforeStatement();
    hospitaldb::ResultSet rows = translated([&] {
        const hospitaldb::Procedure &found = hospitaldb::ProcedureCatalogue::instance().resolve(procedure);
        return hospitaldb::ProcedureRunner::run(m_core->session(), found, arguments);
    });
    return Recordset(std::move(rows), m_core, true);
}

void Connection::beginTrans()
{
    m_core->begin();
}

void Connection::commitTrans()
{
    m_core->commit();
}

void Connection::rollbackTrans()
{
    m_core->rollback();
}

bool Connection::inTransaction() const
{
    return m_core->inTransaction();
}

} // namespace db

// A fresh hospital data folder for one test, with helpers to put fixture rows in.
#include "support/TestDataFolder.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/ResultSet.h"
#include "hospitaldb/RowWriter.h"
#include "hospitaldb/ServerClock.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/Statement.h"
#include "platform/db/CallLog.h"
#include "platform/db/Dialect.h"
#include "platform/db/StatementFault.h"

#include <QMap>
#include <stdexcept>

namespace {

hospitaldb::ResultSet query(hospitaldb::ServerSession &session, const QString &sql, const QList<Value> &parameters = {})
{
    const QByteArray text = db::Dialect::toSqlite(sql).toUtf8();
    hospitaldb::Statement statement(session.handle(), text.constData());
    for (int i = 0; i < parameters.size(); ++i) {
        statement.bind(i + 1, hospitaldb::toStored(parameters[i], hospitaldb::ColumnType::Unknown));
    }
    return hospitaldb::ResultSet::readAll(statement);
}

} // namespace

QDateTime TestDataFolder::serverTime()
{
    return QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9));
}

TestDataFolder::TestDataFolder()
{
    if (!m_dir.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = m_dir.filePath(QStringLiteral("hospital"));
    hospitaldb::createDataFolder(m_path);
    hospitaldb::ServerClock::setFixed(serverTime());
    db::CallLog::instance().clear();
    db::clearStatementFault();
    m_connection.Open(m_path);
}

TestDataFolder::~TestDataFolder()
{
    m_helper.reset();
    m_connection.Close();
    hospitaldb::ServerClock::useMachineTime();
    db::clearStatementFault();
}

hospitaldb::ServerSession &TestDataFolder::helperSession()
{
    if (!m_helper) {
        m_helper = std::make_unique<hospitaldb::ServerSession>(m_path);
    }
    return *m_helper;
}

void TestDataFolder::insert(const QString &table, const Row &row)
{
    hospitaldb::ServerSession &session = helperSession();
    hospitaldb::ResultSet shape = query(session, QStringLiteral("SELECT * FROM %1 WHERE 0").arg(table));
    QMap<int, QVariant> values;
    for (const auto &[name, value] : row) {
        const int column = shape.columnIndex(name);
        if (column < 0) {
            throw std::runtime_error(QStringLiteral("%1 has no column %2").arg(table, name).toStdString());
        }
        values.insert(column, hospitaldb::toStored(value, shape.columns()[column].type));
    }
    hospitaldb::RowWriter::insert(session, shape, shape.appendRow(), values);
}

Value TestDataFolder::scalar(const QString &sql, const QList<Value> &parameters)
{
    const hospitaldb::ResultSet rows = query(helperSession(), sql, parameters);
    return rows.rowCount() > 0 ? rows.value(0, 0) : Value();
}

int TestDataFolder::count(const QString &table)
{
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInteger());
}

QString TestDataFolder::contents()
{
    hospitaldb::ServerSession &session = helperSession();
    QStringList lines;
    for (const QString &database : hospitaldb::databaseNames()) {
        const QString schema = database == hospitaldb::databaseNames().first() ? QStringLiteral("main") : database;
        const hospitaldb::ResultSet tables
            = query(session,
                    QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' ORDER BY name").arg(schema));
        for (int t = 0; t < tables.rowCount(); ++t) {
            const QString table = tables.value(t, 0).toString();
            const hospitaldb::ResultSet rows
                = query(session, QStringLiteral("SELECT * FROM %1.\"%2\"").arg(schema, table));
            QStringList tableLines;
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rows.columns().size(); ++c) {
                    cells << (rows.stored(r, c).isNull() ? QStringLiteral("<null>") : rows.stored(r, c).toString());
                }
                tableLines << QStringLiteral("%1.%2: %3").arg(database, table, cells.join(QLatin1Char('|')));
            }
            tableLines.sort();
            lines << tableLines;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

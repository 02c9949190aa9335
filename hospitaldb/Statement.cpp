// One prepared SQLite statement: binding stored values, stepping, reading columns and their origin.
#include "hospitaldb/Statement.h"

#include "hospitaldb/EngineError.h"

#include <sqlite3.h>

namespace hospitaldb {

void throwEngineError(sqlite3 *db, int code)
{
    throw EngineError(code, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

Statement::Statement(sqlite3 *db, const char *sql, const char **tail)
    : m_db(db)
{
    const char *rest = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &m_statement, &rest);
    if (rc != SQLITE_OK) {
        throwEngineError(db, rc);
    }
    if (tail) {
        *tail = rest;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db)
    , m_statement(other.m_statement)
{
    other.m_statement = nullptr;
}

QString Statement::text() const
{
    return m_statement ? QString::fromUtf8(sqlite3_sql(m_statement)) : QString();
}

bool Statement::isReadOnly() const
{
    return !m_statement || sqlite3_stmt_readonly(m_statement);
}

bool Statement::isTransactionControl() const
{
    const QString words = text().simplified().toUpper();
    const QString first = words.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(';'));
    if (first == QLatin1String("ROLLBACK")) {
        return !words.contains(QLatin1String(" TO "));
    }
    return first == QLatin1String("BEGIN") || first == QLatin1String("COMMIT") || first == QLatin1String("END")
        || first == QLatin1String("SAVEPOINT") || first == QLatin1String("RELEASE");
}

int Statement::parameterCount() const
{
    return m_statement ? sqlite3_bind_parameter_count(m_statement) : 0;
}

QString Statement::parameterName(int index) const
{
    const char *name = sqlite3_bind_parameter_name(m_statement, index);
    return name ? QString::fromUtf8(name + 1) : QString();
}

void Statement::bind(int index, const QVariant &stored)
{
    int rc = SQLITE_OK;
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(m_statement, index);
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(m_statement, index, stored.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(m_statement, index, stored.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        rc = sqlite3_bind_blob64(m_statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        break;
    }
    default: {
        if (stored.isNull()) {
            rc = sqlite3_bind_null(m_statement, index);
            break;
        }
        const QByteArray utf8 = stored.toString().toUtf8();
        rc = sqlite3_bind_text64(m_statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
    if (rc != SQLITE_OK) {
        throwEngineError(m_db, rc);
    }
}

bool Statement::step()
{
    if (!m_statement) {
        return false;
    }
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // The message belongs to the failed step; reset keeps no lock.
    const EngineError error(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
    sqlite3_reset(m_statement);
    throw error;
}

void Statement::reset()
{
    if (m_statement) {
        sqlite3_reset(m_statement);
    }
}

int Statement::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

ColumnType Statement::columnType(int column) const
{
    return columnTypeFromDeclaration(QString::fromUtf8(sqlite3_column_decltype(m_statement, column)));
}

QVariant Statement::stored(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                                          sqlite3_column_bytes(m_statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                                   sqlite3_column_bytes(m_statement, column)));
    default:
        return QVariant();
    }
}

QString Statement::columnDatabase(int column) const
{
    return QString::fromUtf8(sqlite3_column_database_name(m_statement, column));
}

QString Statement::columnTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_statement, column));
}

QString Statement::columnOrigin(int column) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_statement, column));
}

} // namespace hospitaldb

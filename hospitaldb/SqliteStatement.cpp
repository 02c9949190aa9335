// One prepared SQLite statement: binding stored values, stepping, reading columns and their origin.
#include "hospitaldb/SqliteStatement.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/SqlText.h"

#include <QRegularExpression>
#include <sqlite3.h>
#include <utility>

namespace hospitaldb {

void throwEngineError(sqlite3 *db, int code)
{
    // Without a connection, only the code's generic text is available.
    throw EngineError(code, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql, const char **tail)
    : m_db(db)
{
    const char *rest = nullptr;
    // The length -1 means the text is read up to its terminating NUL. Only the first statement is
    // prepared; rest points just past it, inside the caller's buffer.
    const int rc = sqlite3_prepare_v2(db, sql, -1, &m_statement, &rest);
    if (rc != SQLITE_OK) {
        throwEngineError(db, rc);
    }
    if (tail) {
        *tail = rest;
    }
}

// Wraps a statement prepared earlier. The record keeps its noted writes and caches, and giveBack
// decides where the statement goes when this wrapper ends.
SqliteStatement::SqliteStatement(sqlite3 *db, SqlitePrepared prepared, GiveBack giveBack)
    : m_db(db)
    , m_statement(prepared.statement)
    , m_known(std::move(prepared))
    , m_giveBack(std::move(giveBack))
{ }

SqliteStatement::~SqliteStatement()
{
    // Before a statement is handed back, it is rewound and its bindings are cleared, so the next
    // user starts clean. A wrapper without giveBack finalizes the statement instead; after
    // release, the pointer is null and finalizing it does nothing.
    if (m_statement && m_giveBack) {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_giveBack(release());
    } else {
        sqlite3_finalize(m_statement);
    }
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db)
    , m_statement(other.m_statement)
    , m_known(std::move(other.m_known))
    , m_giveBack(std::move(other.m_giveBack))
{
    // The moved-from wrapper keeps no statement, so it neither finalizes nor hands back.
    other.m_statement = nullptr;
}

SqlitePrepared SqliteStatement::release()
{
    SqlitePrepared prepared = std::move(m_known);
    // Leaves this wrapper with an empty record instead of a moved-from one.
    m_known = SqlitePrepared();
    prepared.statement = std::exchange(m_statement, nullptr);
    // Parameters are numbered from 1. name + 1 drops the prefix character, so ":id" gives "id". A
    // nameless "?" gives an empty name.
    if (prepared.statement && prepared.parameterNames.isEmpty()) {
        // Learnt now, so the next use of the statement does not ask the engine again.
        for (int index = 1; index <= sqlite3_bind_parameter_count(prepared.statement); ++index) {
            const char *name = sqlite3_bind_parameter_name(prepared.statement, index);
            prepared.parameterNames << (name ? QString::fromUtf8(name + 1) : QString());
        }
    }
    return prepared;
}

QString SqliteStatement::text() const
{
    return m_statement ? QString::fromUtf8(sqlite3_sql(m_statement)) : QString();
}

bool SqliteStatement::isTransactionControl() const
{
    // Worked out once from the statement's text and kept in the record, so a cached statement
    // carries the answer along.
    if (!m_known.transactionControl) {
        m_known.transactionControl
            = m_statement && sqlIsTransactionControl(QString::fromUtf8(sqlite3_sql(m_statement)));
    }
    return *m_known.transactionControl;
}

int SqliteStatement::parameterCount() const
{
    return m_statement ? sqlite3_bind_parameter_count(m_statement) : 0;
}

QString SqliteStatement::parameterName(int index) const
{
    // Uses the names learnt at release; otherwise it asks the engine.
    if (index >= 1 && index <= m_known.parameterNames.size()) {
        return m_known.parameterNames[index - 1];
    }
    const char *name = sqlite3_bind_parameter_name(m_statement, index);
    return name ? QString::fromUtf8(name + 1) : QString();
}

void SqliteStatement::bind(int index, const QVariant &stored, ColumnType)
{
    int rc = SQLITE_OK;
    // Chosen by the variant's type. Bool binds as 0 or 1, and QByteArray binds as a blob. Any
    // other non-null value binds as its UTF-8 text, so the QString "abc" binds as 3 bytes.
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
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local arrays end with this
        // block.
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

bool SqliteStatement::step()
{
    // A statement that holds nothing steps as if already done.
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
    if (error.errorClass() == ErrorClass::Constraint) {
        // A constraint failure is tied to the refusing file when one can be found; otherwise the
        // error goes out as it is.
        if (const QString file = refusingFile(error.message()); !file.isEmpty()) {
            throw error.concerning(file);
        }
    }
    throw error;
}

QString SqliteStatement::refusingFile(const QString &message) const
{
    // "UNIQUE constraint failed: tbNucLogBook.CaseNumber": the table before the dot. The same table
    // name may stand in two databases, so it is looked up among the tables this statement writes.
    static const QRegularExpression named(QStringLiteral("constraint failed: (\\w+)\\."));
    // For the example above, this captures tbNucLogBook. A message without "table." captures
    // nothing.
    const QString table = named.match(message).captured(1);
    QStringList files;
    // A written table matching the captured name gives its file, which is empty for work tables.
    // Otherwise the distinct files are gathered: writes to tbA and tbB of one file, with a "CHECK
    // constraint failed: rule" message, give that file.
    for (const SqlitePrepared::WrittenTable &written : m_known.writes) {
        if (!table.isEmpty() && written.table.compare(table, Qt::CaseInsensitive) == 0) {
            return written.file;
        }
        if (!files.contains(written.file)) {
            files << written.file;
        }
    }
    // A rule the message does not tie to a table: the statement's file when it writes only one.
    return files.size() == 1 ? files.first() : QString();
}

void SqliteStatement::reset()
{
    if (m_statement) {
        // sqlite3_reset rewinds the statement but keeps its bindings.
        sqlite3_reset(m_statement);
    }
    m_texts.release();
}

int SqliteStatement::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

template<class Take> void SqliteStatement::forEachColumnSource(Take take) const
{
    const int count = columnCount();
    // Five strings for each column, always in this order: name, declared type, database, table and
    // origin. Any of them may be null.
    for (int column = 0; column < count; ++column) {
        take(sqlite3_column_name(m_statement, column));
        take(sqlite3_column_decltype(m_statement, column));
        take(sqlite3_column_database_name(m_statement, column));
        take(sqlite3_column_table_name(m_statement, column));
        take(sqlite3_column_origin_name(m_statement, column));
    }
}

bool SqliteStatement::sameColumnSources() const
{
    // Nothing stored yet (columnsPrepared below 0), or a different number of entries, counts as
    // changed.
    if (m_known.columnsPrepared < 0 || m_known.columnSources.size() != qsizetype(columnCount()) * 5) {
        return false;
    }
    qsizetype at = 0;
    bool same = true;
    forEachColumnSource(
        [&](const char *said) { same = same && m_known.columnSources[at++] == QByteArrayView(said ? said : ""); });
    return same;
}

QList<ResultColumn> SqliteStatement::columns() const
{
    // SQLite re-prepares a statement by itself, for example after a schema change, and counts each
    // time. A new count only causes the sources to be compared, and the columns are rebuilt only
    // if those sources really differ.
    const int prepared = m_statement ? sqlite3_stmt_status(m_statement, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
    if (m_known.columnsPrepared != prepared) {
        if (!sameColumnSources()) {
            m_known.columns = Statement::columns();
            m_known.columnSources.clear();
            forEachColumnSource([&](const char *said) { m_known.columnSources.append(QByteArray(said ? said : "")); });
            // The increment makes typedColumns rebuild its cache from the new columns.
            ++m_known.columnsRead;
        }
        m_known.columnsPrepared = prepared;
    }
    return m_known.columns;
}

QList<ResultColumn> SqliteStatement::typedColumns(const ColumnTypes &types) const
{
    // Brings the cached columns up to date first.
    columns();
    if (types.isEmpty()) {
        return m_known.columns;
    }
    // Rebuilt only when the columns were read again or different types are asked for.
    if (m_known.typedFor != m_known.columnsRead || m_known.typesApplied != types) {
        m_known.typedColumns = withTypes(m_known.columns, types);
        m_known.typesApplied = types;
        m_known.typedFor = m_known.columnsRead;
    }
    return m_known.typedColumns;
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

ColumnType SqliteStatement::columnType(int column) const
{
    // An expression column has no declaration, so an empty text is read.
    return columnTypeFromDeclaration(QString::fromUtf8(sqlite3_column_decltype(m_statement, column)));
}

QVariant SqliteStatement::stored(int column) const
{
    // Chosen by the value's storage class in this row. Text and blobs are read with their byte
    // length, so embedded NUL bytes are kept; NULL gives an invalid QVariant.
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

Value SqliteStatement::value(int column, ColumnType type) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        // Integers and texts go straight to a Value, without a QVariant in between.
        return integerToValue(sqlite3_column_int64(m_statement, column), type);
    case SQLITE_TEXT: {
        // The text first, then its length in bytes, as the engine asks.
        const unsigned char *text = sqlite3_column_text(m_statement, column);
        return utf8ToValue(QByteArrayView(text, sqlite3_column_bytes(m_statement, column)), type, &m_texts);
    }
    case SQLITE_NULL:
        return Value();
    // Floats and blobs go through stored() and then toValue.
    default:
        return toValue(stored(column), type);
    }
}

QString SqliteStatement::columnDatabase(int column) const
{
    // SQLite names NUCLEAR "main" and the work tables' database "temp".
    const QString database = QString::fromUtf8(sqlite3_column_database_name(m_statement, column));
    // The reverse of SqliteSession::schemaName; other attached databases already carry their own
    // names.
    if (database == QLatin1String("main")) {
        return QStringLiteral("NUCLEAR");
    }
    if (database == QLatin1String("temp")) {
        return QStringLiteral("TEMP");
    }
    return database;
}

qint64 SqliteStatement::changedRows() const
{
    // sqlite3_changes64 belongs to the connection: it counts the rows changed by the most recent
    // completed INSERT, UPDATE or DELETE on it, whichever statement that was.
    return sqlite3_changes64(m_db);
}

QString SqliteStatement::columnTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_statement, column));
}

QString SqliteStatement::columnOrigin(int column) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_statement, column));
}

} // namespace hospitaldb

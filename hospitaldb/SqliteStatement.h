// One prepared SQLite statement: binding stored values, stepping, reading columns and their origin.
#pragma once

#include "hospitaldb/ResultSet.h"
#include "hospitaldb/Statement.h"
#include "hospitaldb/TextBlocks.h"

#include <QStringList>
#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace hospitaldb {

// A prepared statement and what was learnt of it once, kept together while the statement waits in a
// session for its next use, so that a run does not ask again.
struct SqlitePrepared
{
    sqlite3_stmt *statement = nullptr;
    std::optional<bool> transactionControl;
    // Without their prefix character; read when the statement was prepared.
    QStringList parameterNames;
    // The result columns as the first run read them, and the engine's re-prepare count then: a changed
    // schema re-prepares the statement, which may change its columns, and so does a LIKE whose pattern
    // is bound anew (the plan follows the pattern), which keeps them. What the engine said of each
    // column (name, declared type, database, table, origin) tells the two apart without reading them
    // into texts again; `columnsRead` counts the times they were read.
    QList<ResultColumn> columns;
    QList<QByteArray> columnSources;
    int columnsPrepared = -1;
    int columnsRead = 0;
    // The same with the last caller's types applied, those types, and the columns they were applied to.
    QList<ResultColumn> typedColumns;
    ColumnTypes typesApplied;
    int typedFor = -1;
    // The tables the statement writes and the database file of each, as the engine named them when it
    // prepared the statement: a key or not-null rule that refuses a write names the file of the table
    // that refused. A work table has no file.
    struct WrittenTable
    {
        QString table;
        QString file;
    };
    QList<WrittenTable> writes;
};

class SqliteStatement : public Statement
{
public:
    // Prepares the first statement of the text from `sql` on; `tail` (when given) receives the
    // rest. A text holding only blanks and comments prepares an empty statement. Throws EngineError.
    SqliteStatement(sqlite3 *db, const char *sql, const char **tail = nullptr);
    // Takes over a statement prepared before; when it goes, `giveBack` receives it (reset, bindings
    // cleared) with what was learnt of it, instead of it being finalized.
    using GiveBack = std::function<void(SqlitePrepared &&)>;
    SqliteStatement(sqlite3 *db, SqlitePrepared prepared, GiveBack giveBack);
    ~SqliteStatement() override;
    // Hands the prepared statement over to the caller, leaving this one empty.
    SqlitePrepared release();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    SqliteStatement &operator=(SqliteStatement &&) = delete;

    bool isEmpty() const { return m_statement == nullptr; }
    QString text() const override;
    // BEGIN, COMMIT, ROLLBACK (not ROLLBACK TO), END, SAVEPOINT, RELEASE; decided once per prepared statement.
    bool isTransactionControl() const override;

    int parameterCount() const override;
    // The parameter's name without its prefix character (":Amount" is "Amount"); empty for "?".
    QString parameterName(int index) const override;
    void bind(int index, const QVariant &stored, ColumnType declared = ColumnType::Unknown) override;

    // Runs to the next row: true when one is there, false when done. Throws EngineError.
    bool step() override;
    // Ends the run, so no lock outlives it.
    void reset() override;

    int columnCount() const override;
    // Read once per prepared statement (again after the engine re-prepared it).
    QList<ResultColumn> columns() const override;
    // Kept with the statement for the types last asked for (a procedure's, each call the same).
    QList<ResultColumn> typedColumns(const ColumnTypes &types) const override;
    QString columnName(int column) const override;
    ColumnType columnType(int column) const override;
    QVariant stored(int column) const override;
    Value value(int column, ColumnType type) const override;
    // Where a result column comes from: its database ("main", "temp", "BILLING"...), table and
    // column; empty for an expression.
    QString columnDatabase(int column) const override;
    QString columnTable(int column) const override;
    QString columnOrigin(int column) const override;
    qint64 changedRows() const override;

private:
    // The database file of the table a refused write names, among those the statement writes; empty
    // when that cannot be told.
    QString refusingFile(const QString &message) const;

    // What the engine says of each column now, in the order columnSources keeps it.
    template<class Take> void forEachColumnSource(Take take) const;
    bool sameColumnSources() const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    // What is known of m_statement; filled as it is asked.
    mutable SqlitePrepared m_known;
    GiveBack m_giveBack;
    // The text fields of the run's rows, decoded into shared blocks.
    mutable TextBlocks m_texts;
};

// The engine's last failure on a connection as an EngineError.
[[noreturn]] void throwEngineError(sqlite3 *db, int code);

} // namespace hospitaldb

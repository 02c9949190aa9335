// One prepared SQLite statement: binding stored values, stepping, reading columns and their origin.
#pragma once

#include "hospitaldb/StorageForm.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace hospitaldb {

class Statement
{
public:
    // Prepares the first statement of the text from `sql` on; `tail` (when given) receives the
    // rest. A text holding only blanks and comments prepares an empty statement. Throws EngineError.
    Statement(sqlite3 *db, const char *sql, const char **tail = nullptr);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement &operator=(Statement &&) = delete;

    bool isEmpty() const { return m_statement == nullptr; }
    QString text() const;
    bool isReadOnly() const;
    // BEGIN, COMMIT, ROLLBACK (not ROLLBACK TO), END, SAVEPOINT, RELEASE.
    bool isTransactionControl() const;

    int parameterCount() const;
    // The parameter's name without its prefix character (":Amount" is "Amount"); empty for "?".
    QString parameterName(int index) const;
    void bind(int index, const QVariant &stored);

    // Runs to the next row: true when one is there, false when done. Throws EngineError.
    bool step();
    // Ends the run, so no lock outlives it.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    ColumnType columnType(int column) const;
    QVariant stored(int column) const;
    // Where a result column comes from: its database ("main", "temp", "BILLING"...), table and
    // column; empty for an expression.
    QString columnDatabase(int column) const;
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

// The engine's last failure on a connection as an EngineError.
[[noreturn]] void throwEngineError(sqlite3 *db, int code);

} // namespace hospitaldb

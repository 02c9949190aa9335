// One prepared statement of an engine session: binding stored values, stepping through its rows and
// reading columns with their declared type and origin.
#pragma once

#include "hospitaldb/StorageForm.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace hospitaldb {

struct ResultColumn;
class StoredRows;

class Statement
{
public:
    virtual ~Statement() = default;

    virtual QString text() const = 0;
    // Whether the statement only reads.
    virtual bool isReadOnly() const = 0;
    // BEGIN, COMMIT, ROLLBACK (not ROLLBACK TO), END, SAVEPOINT, RELEASE.
    virtual bool isTransactionControl() const;

    virtual int parameterCount() const = 0;
    // The name of parameter 1…n without its prefix (":Amount" is "Amount"); empty for "?".
    virtual QString parameterName(int index) const = 0;
    // Binds a stored value; `declared` is the type a procedure header gives the parameter (a server
    // then takes the value as that type instead of inferring one from the statement).
    virtual void bind(int index, const QVariant &stored, ColumnType declared = ColumnType::Unknown) = 0;

    // Runs the statement (on the first call) and moves to the next row: true when one is there, false
    // when done. Throws EngineError.
    virtual bool step() = 0;
    // Ends the run, so no lock outlives it; the bindings stay for the next run.
    virtual void reset() = 0;
    // Makes the next run hand its rows over one at a time as the engine produces them, instead of the
    // whole result before the first row (SQLite always steps row by row). Such a run is read to its end
    // or reset before the session runs anything else.
    virtual void fetchRowByRow() { }

    // The result columns; known once step() has been called (SQLite knows them before).
    virtual int columnCount() const = 0;
    // Each column's name, declared type and origin, from the accessors below.
    virtual QList<ResultColumn> columns() const;
    // The same with the types `types` gives by lower-case column name in place of the engine's.
    virtual QList<ResultColumn> typedColumns(const ColumnTypes &types) const;
    virtual QString columnName(int column) const = 0;
    virtual ColumnType columnType(int column) const = 0;
    // The current row's value in its stored form (null, qlonglong, double, QString or QByteArray).
    virtual QVariant stored(int column) const = 0;
    // The current row's value as the program reads it from a column of the type given: what
    // toValue(stored(column), type) gives, made without the stored form where the engine can.
    virtual Value value(int column, ColumnType type) const { return toValue(stored(column), type); }
    // Where a result column comes from: its hospital database ("NUCLEAR", "STATION", "TEMP" for the
    // work tables), table and column as the engine names them; empty for an expression.
    virtual QString columnDatabase(int column) const = 0;
    virtual QString columnTable(int column) const = 0;
    virtual QString columnOrigin(int column) const = 0;

    // The rows the last run inserted, changed or deleted.
    virtual qint64 changedRows() const = 0;
    // How many rows the current run answers, where the engine holds them all already (a server's whole
    // answer), so that a reader can make room for them at once; -1 where they come as they are stepped to.
    virtual int rowsKnown() const { return -1; }
    // The stored forms of the current run's rows from the current row on (its row 0), readable after the
    // run has ended, where the engine holds the whole answer; null where rows come as they are stepped to.
    virtual std::shared_ptr<const StoredRows> storedRows() const { return nullptr; }
};

// `columns` with the types `types` gives by lower-case column name in place of the engine's.
QList<ResultColumn> withTypes(QList<ResultColumn> columns, const ColumnTypes &types);

} // namespace hospitaldb

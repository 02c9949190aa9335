// The rows a statement or procedure returned, read to the end, with each column's type and origin.
#pragma once

#include "hospitaldb/StorageForm.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace hospitaldb {

class Statement;

struct ResultColumn
{
    QString name;
    ColumnType type = ColumnType::Unknown;
    // The base column it was read from: hospital database ("NUCLEAR", "TEMP", "STATION"...), table and
    // column name; empty for an expression.
    QString database;
    QString table;
    QString origin;
};

// The table a result's rows are written back to, and the columns that single out a row.
struct UpdateTarget
{
    QString database;
    QString table;
    QStringList key;
    bool isValid() const { return !table.isEmpty(); }
};

// The index of the column called `name`, case-insensitive; -1 when none is.
int columnIndex(const QList<ResultColumn> &columns, const QString &name);

// The one table every base column of `columns` comes from (key left empty), or an invalid target.
UpdateTarget singleSourceTable(const QList<ResultColumn> &columns);

// The stored forms of an answer an engine holds whole, read when asked for rather than with every row:
// a write-back needs those of the one row it writes.
class StoredRows
{
public:
    virtual ~StoredRows() = default;
    virtual QVariant stored(int row, int column) const = 0;
};

class ResultSet
{
public:
    // Whether the rows keep the form each field was stored in beside the value read from it: rows that
    // may be written back do (the write-back finds the row by those), as do rows read by their stored
    // form; rows only read need not.
    enum class StoredForms { Kept, Dropped };

    // No result set at all (a statement or procedure that returned none).
    ResultSet() = default;
    // Runs a prepared statement (bound and not yet stepped) and reads every row, then resets it. A
    // statement that returns no rows at all gives a result without columns. (ResultStream reads
    // them one at a time instead.)
    static ResultSet readAll(Statement &statement, const ColumnTypes &types = {});

    bool hasColumns() const { return !m_columns.isEmpty(); }
    const QList<ResultColumn> &columns() const { return m_columns; }
    int rowCount() const { return m_rowCount; }
    int columnIndex(const QString &name) const; // case-insensitive; -1 when absent
    // The field as it was stored; where the stored forms were dropped, the value's own stored form.
    QVariant stored(int row, int column) const;
    // The field as the program reads it, converted once when the row was read.
    const Value &value(int row, int column) const { return m_values[at(row, column)]; }
    bool keepsStoredForms() const { return m_keepsStored; }

    // The field now stored as `stored` (what a write-back wrote or read back).
    void setStored(int row, int column, const QVariant &stored);

    // Where Update writes: set by a procedure that declares it, or found for a plain
    // statement whose columns all come from one table.
    const UpdateTarget &updateTarget() const { return m_target; }
    void setUpdateTarget(const UpdateTarget &target) { m_target = target; }
    // The one table every base column comes from (key left empty), or an invalid target.
    UpdateTarget singleSourceTable() const;

    // Builds a result in code, the columns before the rows. Only tests build one, to give a grid
    // rows of their own.
    void addColumn(const QString &name, ColumnType type = ColumnType::Unknown);
    void addRow(const QList<Value> &values);

private:
    friend class ResultStream;

    qsizetype at(int row, int column) const { return qsizetype(row) * m_columns.size() + column; }

    QList<ResultColumn> m_columns;
    // The stored forms of the engine's answer, kept in its place instead of m_stored until a row changes.
    void copyStoredRows();

    // Every row's values one after the other, row by row: one allocation for the whole result; their
    // stored forms beside them in the same order where kept, or read from the engine's answer.
    QList<Value> m_values;
    QList<QVariant> m_stored;
    std::shared_ptr<const StoredRows> m_storedRows;
    bool m_keepsStored = true;
    int m_rowCount = 0;
    UpdateTarget m_target;
};

} // namespace hospitaldb

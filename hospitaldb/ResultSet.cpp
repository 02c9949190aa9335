// The rows a statement or procedure returned, read to the end, with each column's type and origin.
#include "hospitaldb/ResultSet.h"

#include "hospitaldb/ResultStream.h"

#include <stdexcept>

namespace hospitaldb {

ResultSet ResultSet::readAll(Statement &statement, const ColumnTypes &types)
{
    // The statement is stepped through a temporary stream until every row has been read.
    return ResultStream(statement, types).readAll();
}

int columnIndex(const QList<ResultColumn> &columns, const QString &name)
{
    // Names of other lengths differ in any case; one spelt as the column is found without folding case.
    for (int column = 0; column < columns.size(); ++column) {
        const QString &own = columns[column].name;
        // A length check first skips names that cannot match. For names of equal length, the
        // case-insensitive compare runs only when the exact one fails. With duplicate names, the
        // first column wins.
        if (own.size() == name.size() && (own == name || own.compare(name, Qt::CaseInsensitive) == 0)) {
            return column;
        }
    }
    return -1;
}

int ResultSet::columnIndex(const QString &name) const
{
    return hospitaldb::columnIndex(m_columns, name);
}

QVariant ResultSet::stored(int row, int column) const
{
    // Without kept stored forms, the stored form is rebuilt from the value with an Unknown type.
    if (!m_keepsStored) {
        return toStored(m_values[at(row, column)], ColumnType::Unknown);
    }
    // Stored forms are read from m_storedRows until a change copies them into m_stored.
    return m_storedRows ? m_storedRows->stored(row, column) : m_stored[at(row, column)];
}

// Stored forms are copied row by row in the same layout as m_values, which at() indexes.
// m_storedRows is then dropped, so every later read and write uses m_stored.
void ResultSet::copyStoredRows()
{
    if (!m_storedRows) {
        return;
    }
    m_stored.reserve(m_values.size());
    for (int row = 0; row < m_rowCount; ++row) {
        for (int column = 0; column < m_columns.size(); ++column) {
            m_stored.append(m_storedRows->stored(row, column));
        }
    }
    m_storedRows.reset();
}

void ResultSet::setStored(int row, int column, const QVariant &stored)
{
    // The copy happens first, so the edit lands in m_stored instead of being hidden behind
    // m_storedRows.
    copyStoredRows();
    m_values[at(row, column)] = toValue(stored, m_columns[column].type);
    if (m_keepsStored) {
        m_stored[at(row, column)] = stored;
    }
}

UpdateTarget ResultSet::singleSourceTable() const
{
    return hospitaldb::singleSourceTable(m_columns);
}

UpdateTarget singleSourceTable(const QList<ResultColumn> &columns)
{
    // Columns with no table, such as computed ones, are skipped. For example, tbA, tbA and a
    // computed column give tbA; tbA with tbB, or the same table in two databases, gives an invalid
    // target; so does a result with no table at all.
    UpdateTarget target;
    for (const ResultColumn &column : columns) {
        if (column.table.isEmpty()) {
            continue;
        }
        if (target.table.isEmpty()) {
            target.database = column.database;
            target.table = column.table;
        } else if (column.table.compare(target.table, Qt::CaseInsensitive) != 0
                   || column.database.compare(target.database, Qt::CaseInsensitive) != 0) {
            return UpdateTarget();
        }
    }
    return target;
}

void ResultSet::addColumn(const QString &name, ColumnType type)
{
    // Rows are stored flat by column count, so adding a column after rows would shift every
    // existing value.
    if (m_rowCount > 0) {
        throw std::logic_error("A result's columns are added before its rows.");
    }
    ResultColumn column;
    column.name = name;
    column.type = type;
    m_columns.append(column);
}

void ResultSet::addRow(const QList<Value> &values)
{
    copyStoredRows();
    for (int column = 0; column < m_columns.size(); ++column) {
        // Read back from the stored form, as a field read from the engine would be.
        const QVariant stored = column < values.size() ? toStored(values[column], m_columns[column].type) : QVariant();
        m_values.append(toValue(stored, m_columns[column].type));
        if (m_keepsStored) {
            m_stored.append(stored);
        }
    }
    ++m_rowCount;
}

} // namespace hospitaldb

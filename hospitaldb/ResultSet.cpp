// The rows a statement or procedure returned, read to the end, with each column's type and origin.
#include "hospitaldb/ResultSet.h"

#include "hospitaldb/ResultStream.h"

#include <type_traits>

namespace hospitaldb {

ResultSet ResultSet::readAll(Statement &statement, const ColumnTypes &types)
{
    return ResultStream(statement, types).readAll();
}

int ResultSet::columnIndex(const QString &name) const
{
    for (int column = 0; column < m_columns.size(); ++column) {
        if (m_columns[column].name.compare(name, Qt::CaseInsensitive) == 0) {
            return column;
        }
    }
    return -1;
}

QVariant ResultSet::stored(int row, int column) const
{
    if (!m_keepsStored) {
        return toStored(m_values[at(row, column)], ColumnType::Unknown);
    }
    return m_storedRows ? m_storedRows->stored(row, column) : m_stored[at(row, column)];
}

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
    copyStoredRows();
    m_values[at(row, column)] = toValue(stored, m_columns[column].type);
    if (m_keepsStored) {
        m_stored[at(row, column)] = stored;
    }
}

int ResultSet::appendRow()
{
    copyStoredRows();
    m_values.resize(m_values.size() + m_columns.size());
    if (m_keepsStored) {
        m_stored.resize(m_values.size());
    }
    return m_rowCount++;
}

void ResultSet::removeRow(int row)
{
    copyStoredRows();
    m_values.remove(at(row, 0), m_columns.size());
    if (m_keepsStored) {
        m_stored.remove(at(row, 0), m_columns.size());
    }
    --m_rowCount;
}

UpdateTarget ResultSet::singleSourceTable() const
{
    return hospitaldb::singleSourceTable(m_columns);
}

UpdateTarget singleSourceTable(const QList<ResultColumn> &columns)
{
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
    copyStoredRows();
    if (m_rowCount > 0) {
        // Rows added before get a null in the new column.
        const auto widened = [&](const auto &fields) {
            std::remove_cvref_t<decltype(fields)> wider;
            wider.reserve(fields.size() + m_rowCount);
            for (int row = 0; row < m_rowCount; ++row) {
                wider.append(fields.mid(at(row, 0), m_columns.size()));
                wider.emplace_back();
            }
            return wider;
        };
        m_values = widened(m_values);
        if (m_keepsStored) {
            m_stored = widened(m_stored);
        }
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

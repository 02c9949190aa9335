// The rows a statement or procedure returned, read to the end, with each column's type and origin.
#include "hospitaldb/ResultSet.h"

#include "hospitaldb/ResultStream.h"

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

int ResultSet::appendRow()
{
    m_values.resize(m_values.size() + m_columns.size());
    return m_rowCount++;
}

void ResultSet::removeRow(int row)
{
    m_values.remove(at(row, 0), m_columns.size());
    --m_rowCount;
}

UpdateTarget ResultSet::singleSourceTable() const
{
    UpdateTarget target;
    for (const ResultColumn &column : m_columns) {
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
    if (m_rowCount > 0) {
        // Rows added before get a null in the new column.
        QList<QVariant> widened;
        widened.reserve(m_values.size() + m_rowCount);
        for (int row = 0; row < m_rowCount; ++row) {
            widened.append(m_values.mid(at(row, 0), m_columns.size()));
            widened.append(QVariant());
        }
        m_values = std::move(widened);
    }
    ResultColumn column;
    column.name = name;
    column.type = type;
    m_columns.append(column);
}

void ResultSet::addRow(const QList<Value> &values)
{
    for (int column = 0; column < m_columns.size(); ++column) {
        m_values.append(column < values.size() ? toStored(values[column], m_columns[column].type) : QVariant());
    }
    ++m_rowCount;
}

} // namespace hospitaldb

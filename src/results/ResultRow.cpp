// One row of a result read.
#include "results/ResultRow.h"

#include "platform/db/Recordset.h"

ResultRow::ResultRow(const db::Recordset &rows)
{
    for (int index = 0; index < rows.fieldCount(); ++index) {
        // Names are lowered so later look-ups ignore case. When two columns differ only in case,
        // the later one replaces the earlier.
        m_values.insert(rows.fieldName(index).toLower(), rows.field(index));
    }
}

ResultRow::ResultRow(const QList<QPair<QString, Value>> &values)
{
    for (const auto &[column, value] : values) {
        m_values.insert(column.toLower(), value);
    }
}

Value ResultRow::value(const QString &column) const
{
    // An unknown column finds nothing in the hash and returns a default Value.
    return m_values.value(column.toLower());
}

QString ResultRow::text(const QString &column) const
{
    return value(column).toString();
}

bool ResultRow::isNull(const QString &column) const
{
    return value(column).isNull();
}

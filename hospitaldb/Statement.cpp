// One prepared statement of an engine session.
#include "hospitaldb/Statement.h"

#include "hospitaldb/ResultSet.h"
#include "hospitaldb/SqlText.h"

namespace hospitaldb {

bool Statement::isTransactionControl() const
{
    return sqlIsTransactionControl(text());
}

QList<ResultColumn> Statement::columns() const
{
    QList<ResultColumn> columns;
    const int count = columnCount();
    columns.reserve(count);
    for (int column = 0; column < count; ++column) {
        columns.append(ResultColumn {columnName(column), columnType(column), columnDatabase(column),
                                     columnTable(column), columnOrigin(column)});
    }
    return columns;
}

QList<ResultColumn> Statement::typedColumns(const ColumnTypes &types) const
{
    return withTypes(columns(), types);
}

QList<ResultColumn> withTypes(QList<ResultColumn> columns, const ColumnTypes &types)
{
    // The few names given are looked for among the columns, compared without case: no column's name
    // is lowered on every run.
    for (auto given = types.constBegin(); given != types.constEnd(); ++given) {
        for (qsizetype column = 0; column < columns.size(); ++column) {
            // Written only where it differs, so columns shared with a kept statement are not copied.
            if (given.value() != columns.at(column).type
                && columns.at(column).name.compare(given.key(), Qt::CaseInsensitive) == 0) {
                columns[column].type = given.value();
            }
        }
    }
    return columns;
}

} // namespace hospitaldb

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

} // namespace hospitaldb

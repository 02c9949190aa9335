// One row of a result read (the request of sp_Nuclear_ResultEntry, a saved result): its values by
// column name, kept after the recordset is gone.
#pragma once

#include "platform/value/Value.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Recordset;
}

class ResultRow
{
public:
    ResultRow() = default;
    // The current row of a recordset.
    explicit ResultRow(const db::Recordset &rows);
    // A row of the values given by column.
    explicit ResultRow(const QList<QPair<QString, Value>> &values);

    // The column's value; null when the row has no such column. Names match without regard to case.
    Value value(const QString &column) const;
    // The column as a box shows it: its text, a null giving "".
    QString text(const QString &column) const;
    bool isNull(const QString &column) const;

private:
    QHash<QString, Value> m_values; // by lower-case name
};

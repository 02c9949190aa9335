// The rows of a dataset as the report engine reads them: forward only, one row at a time, as the
// database steps through them. Every read of report data goes through openRowCursor, so the way
// rows come from the database can change in one place.
#pragma once

#include "platform/db/Connection.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace report {

class RowCursor
{
public:
    virtual ~RowCursor() = default;
    virtual QStringList columns() const = 0;
    // Moves to the next row (the first on the first call); false when there is none.
    virtual bool next() = 0;
    // A field of the current row in its stored form, and the field read from such a form: rows that
    // store a field alike read it alike, so a reader may keep what it made of the field before.
    virtual QVariant stored(int column) const = 0;
    virtual Value value(int column, const QVariant &stored) const = 0;
    // A field of the current row.
    Value value(int column) const { return value(column, stored(column)); }
};

// Runs `sql` (with `?` placeholders) with bound values through the connection. Columns named in
// `types` are read as that type. Throws db::DbError when the statement fails.
std::unique_ptr<RowCursor> openRowCursor(const db::Connection &connection, const QString &sql,
                                         const QList<Value> &values, const db::ColumnTypes &types);

} // namespace report

// The rows of a statement or procedure read once, forward only, without a snapshot: for a caller that
// reads every row once in order (a report). Recordset is the snapshot for windows that move and edit.
#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace hospitaldb {
class ResultStream;
}

namespace db {

class ConnectionCore;

// While it is being read, the connection is otherwise free: anything else run on it first reads the
// stream's remaining rows into memory, so it goes on from there.
class RowStream
{
public:
    // A stream with no rows and no columns.
    RowStream();
    // Internal: the adapter builds streams from the engine's.
    RowStream(std::unique_ptr<hospitaldb::ResultStream> rows, const std::shared_ptr<ConnectionCore> &connection);
    RowStream(RowStream &&other) noexcept;
    RowStream &operator=(RowStream &&other) noexcept;
    // Going before the last row ends the statement; the procedure's work stays done.
    ~RowStream();

    // 1 when the statement or procedure returned a result set (possibly without rows), else 0.
    int State() const;
    int fieldCount() const;
    QString fieldName(int index) const;
    // Moves to the next row (the first on the first call); false when there are no more. Throws
    // DbError when the engine fails, as the snapshot of the same rows would.
    bool next();
    // How many rows the stream answers in all where that is known before they are read (a server's
    // whole answer, rows in memory), else -1: room for them can be made at once.
    int rowsKnown() const;
    // A field of the current row, as a recordset gives it; by name, case-insensitive.
    Value field(int index) const;
    Value field(const QString &name) const;
    // A field of the current row in its stored form, and the field read from such a form (field(index)
    // is field(index, stored(index))): equal stored forms read as equal fields, so a reader can keep
    // what it made of a field while the rows repeat it.
    QVariant stored(int index) const;
    Value field(int index, const QVariant &stored) const;

private:
    void ended();
    // Throws DbError(ItemNotFound) for an index that names no field.
    void checkIndex(int index) const;

    std::unique_ptr<hospitaldb::ResultStream> m_rows;
    std::shared_ptr<ConnectionCore> m_connection;
};

} // namespace db

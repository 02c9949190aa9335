// Writes a changed result row back to its base table, with an optimistic check that
// the stored row is still as it was read.
#pragma once

#include "hospitaldb/ResultSet.h"

#include <QMap>

namespace hospitaldb {

class ServerSession;

class RowWriter
{
public:
    // The base table a result may be written to: the procedure's declared target, else the one
    // table every base column of a plain statement comes from; invalid when there is none.
    static UpdateTarget targetOf(const ResultSet &result);
    // Whether a column of the result is a column of that table.
    static bool isBaseColumn(const ResultSet &result, int column);

    // Writes the changed columns (column → new stored value) of an existing row. Every base column
    // read must still hold the value read, and exactly one row must match; else throws EngineError
    // (RowChanged, NoKeyForUpdate) and writes nothing. On success the row holds the new values.
    static void update(ServerSession &session, ResultSet &result, int row, const QMap<int, QVariant> &changes);
};

} // namespace hospitaldb

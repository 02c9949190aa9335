// The rows of a query or procedure as a client-side snapshot: a current row, fields by name
// (case-insensitive) or position, and, over one table, changing and adding rows.
#pragma once

#include "hospitaldb/ResultSet.h"
#include "platform/value/Value.h"

#include <QString>
#include <memory>

namespace db {

class ConnectionCore;

// A handle: copies share the rows and the current position, as references to one recordset do.
class Recordset
{
public:
    // A closed recordset.
    Recordset();
    // Internal: the adapter builds recordsets from the engine's rows.
    Recordset(hospitaldb::ResultSet rows, const std::shared_ptr<ConnectionCore> &connection, bool updatable);

    // 1 open, 0 closed (also when the statement or procedure returned no rows at all).
    int State() const;
    void Close();

    // Past the last row / before the first; both when there are no rows. (Named Eof/Bof:
    // EOF is a C macro.)
    bool Eof() const;
    bool Bof() const;
    void MoveNext();
    void MoveFirst();
    int RecordCount() const;
    // The current row, 0-based; -1 before the first, RecordCount() past the last.
    int position() const;

    int fieldCount() const;
    QString fieldName(int index) const;
    // A field of the current row; throws DbError NoCurrentRecord (3021) when there is none and
    // ItemNotFound (3265) for an unknown name or position. The field is read in place: the reference
    // holds while the recordset is open and its fields are neither set nor written.
    const Value &field(const QString &name) const;
    const Value &field(int index) const;
    const Value &operator[](const QString &name) const { return field(name); }
    const Value &operator[](int index) const { return field(index); }

    // Whether rows can be changed (rows of one table, opened by open() or returned
    // by a procedure that declares its table).
    bool isUpdatable() const;
    // Sets a field of the current row; kept until Update. Throws when the value does
    // not fit the column or the column is not one of the table's.
    void setField(const QString &name, const Value &value);
    void setField(int index, const Value &value);
    // Writes the set fields back inside the connection's open
    // transaction. Throws DbError RowChanged when the stored row no longer holds what was read.
    void Update();
    // Whether fields were set and not yet written.
    bool isEditing() const;

private:
    struct Data;
    Data &data() const;
    int columnOf(const QString &name) const;
    void checkIndex(int index) const;
    void checkCurrentRow() const;
    void move(int to);

    std::shared_ptr<Data> m_data;
};

} // namespace db

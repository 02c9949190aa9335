// The rows of a query or procedure as a client-side snapshot, changeable over one table.
#include "platform/db/Recordset.h"

#include "hospitaldb/RowWriter.h"
#include "hospitaldb/ServerSession.h"
#include "platform/db/CallLog.h"
#include "platform/db/ConnectionCore.h"
#include "platform/db/DbError.h"

#include <QMap>
#include <algorithm>
#include <optional>

namespace db {

// Shared by every copy of a handle, so all copies see the same position and pending edits; Close()
// resets it in place, which closes every copy.
struct Recordset::Data
{
    hospitaldb::ResultSet rows;
    std::weak_ptr<ConnectionCore> connection;
    // False when the result had no columns at all; every accessor but State() and isEditing() then
    // throws ObjectClosed.
    bool open = false;
    // Asked for changes; whether the rows are one table's is found when first needed.
    bool updatableAsked = false;
    // Caches whether the rows belong to one table, worked out once by the first isUpdatable() call
    // after the constructor's flag allowed changes.
    std::optional<bool> updatable;
    // Ranges from -1 (before the first row) to rowCount() (past the last), kept there by move().
    int position = 0;
    // Fields set and not yet written: their stored forms, and the values read back from those.
    QMap<int, QVariant> pending;
    // Lets field() return what was set before Update() writes it, as the column will hold it.
    QMap<int, Value> pendingValues;
};

namespace {

// Returns the error instead of throwing it, so callers can write `throw noCurrentRecord()`.
DbError noCurrentRecord()
{
    return DbError(DbError::NoCurrentRecord,
                   QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                  "deleted. Requested operation requires a current record."));
}

[[noreturn]] void closedError()
{
    throw DbError(DbError::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

} // namespace

Recordset::Recordset()
    : m_data(std::make_shared<Data>())
{ }

Recordset::Recordset(hospitaldb::ResultSet rows, const std::shared_ptr<ConnectionCore> &connection, bool updatable)
{
    // The rows are moved once, straight into their place.
    const bool open = rows.hasColumns();
    // A statement that yields no columns gives a closed recordset, so State() reports 0.
    m_data = std::make_shared<Data>(std::move(rows), connection, open, updatable);
}

Recordset::Data &Recordset::data() const
{
    if (!m_data->open) {
        closedError();
    }
    return *m_data;
}

int Recordset::State() const
{
    return m_data->open ? 1 : 0;
}

void Recordset::Close()
{
    // Goes through data() so that closing an already-closed recordset throws ObjectClosed.
    data();
    *m_data = Data();
}

bool Recordset::Eof() const
{
    const Data &d = data();
    // With 3 rows, position 3 counts as past the end; with 0 rows, Eof() and Bof() are both true.
    return d.position >= d.rows.rowCount() || d.rows.rowCount() == 0;
}

bool Recordset::Bof() const
{
    const Data &d = data();
    return d.position < 0 || d.rows.rowCount() == 0;
}

void Recordset::move(int to)
{
    Data &d = data();
    // If Update() throws, the position stays where it was.
    if (isEditing()) {
        // Leaving an edited row writes it, as an optimistic recordset does.
        Update();
    }
    // With 3 rows, moving to 5 lands at 3 (past the end) and moving to -2 lands at -1.
    d.position = std::clamp(to, -1, d.rows.rowCount());
}

void Recordset::MoveNext()
{
    if (Eof()) {
        throw noCurrentRecord();
    }
    move(position() + 1);
}

void Recordset::MoveFirst()
{
    move(0);
}

int Recordset::RecordCount() const
{
    return data().rows.rowCount();
}

int Recordset::position() const
{
    return data().position;
}

int Recordset::fieldCount() const
{
    return int(data().rows.columns().size());
}

QString Recordset::fieldName(int index) const
{
    checkIndex(index);
    // checkIndex() has already checked that the recordset is open, through fieldCount().
    return m_data->rows.columns()[index].name;
}

void Recordset::checkIndex(int index) const
{
    if (index < 0 || index >= fieldCount()) {
        throw DbError(DbError::ItemNotFound,
                      QStringLiteral("Item cannot be found in the collection corresponding to "
                                     "the requested name or ordinal."));
    }
}

int Recordset::columnOf(const QString &name) const
{
    const int index = data().rows.columnIndex(name);
    if (index < 0) {
        throw DbError(DbError::ItemNotFound,
                      QStringLiteral("Item cannot be found in the collection corresponding to "
                                     "the requested name or ordinal: %1.")
                          .arg(name));
    }
    return index;
}

void Recordset::checkCurrentRow() const
{
    if (Eof() || Bof()) {
        throw noCurrentRecord();
    }
}

const Value &Recordset::field(const QString &name) const
{
    return field(columnOf(name));
}

const Value &Recordset::field(int index) const
{
    // The checks of checkIndex and checkCurrentRow, in their order, with the data looked up once: every
    // field a list reads comes through here.
    const Data &d = data();
    if (index < 0 || index >= d.rows.columns().size()) {
        // Called only to raise the error, so a valid index costs no second lookup.
        checkIndex(index);
    }
    if (d.position < 0 || d.position >= d.rows.rowCount()) {
        throw noCurrentRecord();
    }
    // Rows that are not being edited skip the map lookup.
    if (!d.pendingValues.isEmpty()) {
        const auto pending = d.pendingValues.constFind(index);
        if (pending != d.pendingValues.constEnd()) {
            return pending.value();
        }
    }
    return d.rows.value(d.position, index);
}

bool Recordset::isUpdatable() const
{
    Data &d = *m_data;
    // If the constructor did not allow changes, RowWriter is never consulted.
    if (!d.open || !d.updatableAsked) {
        return false;
    }
    if (!d.updatable) {
        d.updatable = hospitaldb::RowWriter::targetOf(d.rows).isValid();
    }
    return *d.updatable;
}

void Recordset::setField(const QString &name, const Value &value)
{
    setField(columnOf(name), value);
}

void Recordset::setField(int index, const Value &value)
{
    checkIndex(index);
    checkCurrentRow();
    Data &d = *m_data;
    if (!isUpdatable() || !hospitaldb::RowWriter::isBaseColumn(d.rows, index)) {
        throw DbError(DbError::NotUpdatable,
                      QStringLiteral("Field '%1' cannot be updated.").arg(d.rows.columns()[index].name));
    }
    const hospitaldb::ColumnType type = d.rows.columns()[index].type;
    // The value is converted first; if the conversion throws, nothing pending changes.
    const QVariant stored = translated([&] { return hospitaldb::toStored(value, type); });
    d.pending.insert(index, stored);
    d.pendingValues.insert(index, hospitaldb::toValue(stored, type));
}

void Recordset::Update()
{
    Data &d = data();
    if (!isEditing()) {
        return;
    }
    const std::shared_ptr<ConnectionCore> connection = d.connection.lock();
    if (!connection) {
        // The connection may already be gone even though the recordset is still open.
        closedError();
    }
    hospitaldb::ServerSession &session = connection->session();
    // The log shows the table and the values written, in column order.
    const QList<Value> written = d.pendingValues.values();
    // The call is logged before the write, so a write that fails is still logged.
    CallLog::instance().record(CallLogEntry::Kind::Update, hospitaldb::RowWriter::targetOf(d.rows).table, written);
    connection->beforeStatement();
    connection->engine([&] { hospitaldb::RowWriter::update(session, d.rows, d.position, d.pending); });
    // The pending fields are cleared only after a successful write; after a failure they stay, and
    // moving to another row tries to write them again.
    d.pending.clear();
    d.pendingValues.clear();
}

bool Recordset::isEditing() const
{
    // Reads m_data directly, so asking a closed recordset answers false instead of throwing.
    return m_data->open && !m_data->pending.isEmpty();
}

} // namespace db

// The rows of a statement or procedure read once, forward only, without a snapshot.
#include "platform/db/RowStream.h"

#include "hospitaldb/ResultStream.h"
#include "platform/db/ConnectionCore.h"
#include "platform/db/DbError.h"

namespace db {

// A default stream holds neither rows nor a connection, so State() and fieldCount() give 0,
// rowsKnown() gives -1, next() gives false and ended() does nothing.
RowStream::RowStream() = default;

RowStream::RowStream(std::unique_ptr<hospitaldb::ResultStream> rows, const std::shared_ptr<ConnectionCore> &connection)
    : m_rows(std::move(rows))
    , m_connection(connection)
{
    // Only a live stream is registered with the connection through streamStarted; ended() later
    // balances this with streamEnded for the same pointer.
    if (m_rows->isLive()) {
        m_connection->streamStarted(m_rows.get());
    }
}

RowStream::RowStream(RowStream &&other) noexcept = default;

// The streams are moved field by field rather than defaulted, so the stream this object held can
// first be released from its own connection.
RowStream &RowStream::operator=(RowStream &&other) noexcept
{
    if (this != &other) {
        // Without this call the old stream would stay registered after being replaced. The
        // moved-from object is left with null pointers, so its own destructor releases nothing
        // again.
        ended();
        m_rows = std::move(other.m_rows);
        m_connection = std::move(other.m_connection);
    }
    return *this;
}

RowStream::~RowStream()
{
    ended();
}

void RowStream::ended()
{
    // Both are needed: a default or moved-from object has neither, and must not touch a
    // connection.
    if (m_connection && m_rows) {
        m_connection->streamEnded(m_rows.get());
    }
}

int RowStream::State() const
{
    // A statement that returned columns but no rows still gives 1; an empty stream gives 0.
    return m_rows && m_rows->hasColumns() ? 1 : 0;
}

int RowStream::fieldCount() const
{
    return m_rows ? int(m_rows->columns().size()) : 0;
}

int RowStream::rowsKnown() const
{
    // -1 means the count is unknown, the same answer as a stream whose total is not known before
    // reading.
    return m_rows ? m_rows->rowsKnown() : -1;
}

QString RowStream::fieldName(int index) const
{
    return m_rows->columns().at(index).name;
}

bool RowStream::next()
{
    if (!m_rows) {
        return false;
    }
    // The guard's destructor runs when next() returns or throws. Once the engine reports the
    // stream as no longer live, the connection is told at once, without waiting for this object to
    // be destroyed.
    struct EndWhenDone
    {
        RowStream &stream;
        ~EndWhenDone()
        {
            if (!stream.m_rows->isLive()) {
                stream.ended();
            }
        }
    } endWhenDone {*this};
    // m_rows is non-null here because of the check above. The read goes through the connection's
    // engine() call, and its result is returned unchanged.
    return m_connection->engine([&] { return m_rows->next(); });
}

void RowStream::checkIndex(int index) const
{
    // For example, with 3 fields, indices 0 to 2 pass, while -1 and 3 throw ItemNotFound.
    if (index < 0 || index >= fieldCount()) {
        throw DbError(DbError::ItemNotFound,
                      QStringLiteral("Item cannot be found in the collection corresponding to "
                                     "the requested name or ordinal."));
    }
}

Value RowStream::field(int index) const
{
    checkIndex(index);
    return m_rows->value(index);
}

Value RowStream::field(const QString &name) const
{
    // Without a stream, -1 is passed, so checkIndex throws ItemNotFound just as it does for a bad
    // ordinal.
    return field(m_rows ? hospitaldb::columnIndex(m_rows->columns(), name) : -1);
}

QVariant RowStream::stored(int index) const
{
    checkIndex(index);
    return m_rows->stored(index);
}

// This converts a stored form, usually one kept from stored(index) on an earlier row, in the way
// the current stream's column would convert it.
Value RowStream::field(int index, const QVariant &stored) const
{
    checkIndex(index);
    return m_rows->value(index, stored);
}

} // namespace db

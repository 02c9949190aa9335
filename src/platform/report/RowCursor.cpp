// Report rows read through the connection's forward-only row stream, straight into the engine.
#include "platform/report/RowCursor.h"

namespace report {

namespace {

// Reads column names once at construction and answers columns() from that copy. Every row call
// goes straight to the stream.
class StreamCursor : public RowCursor
{
public:
    explicit StreamCursor(db::RowStream rows)
        : m_rows(std::move(rows))
    {
        for (int c = 0; c < m_rows.fieldCount(); ++c) {
            m_columns << m_rows.fieldName(c);
        }
    }

    QStringList columns() const override { return m_columns; }

    bool next() override { return m_rows.next(); }
    QVariant stored(int column) const override { return m_rows.stored(column); }
    // The value is decoded from a given stored form. A caller that already decoded an equal form
    // can therefore reuse that result.
    Value value(int column, const QVariant &stored) const override { return m_rows.field(column, stored); }

private:
    db::RowStream m_rows;
    QStringList m_columns;
};

} // namespace

std::unique_ptr<RowCursor> openRowCursor(const db::Connection &connection, const QString &sql,
                                         const QList<Value> &values, const db::ColumnTypes &types)
{
    // The stream is opened on a local copy of the connection, and the returned cursor owns the
    // stream.
    db::Connection reading = connection;
    return std::make_unique<StreamCursor>(reading.stream(sql, values, types));
}

} // namespace report

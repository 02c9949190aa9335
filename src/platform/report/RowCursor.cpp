// Report rows read through the connection's recordset.
#include "platform/report/RowCursor.h"

namespace report {

namespace {

class RecordsetCursor : public RowCursor
{
public:
    explicit RecordsetCursor(db::Recordset rows)
        : m_rows(std::move(rows))
    {
        for (int c = 0; c < m_rows.fieldCount(); ++c) {
            m_columns << m_rows.fieldName(c);
        }
    }

    QStringList columns() const override { return m_columns; }

    bool next() override
    {
        if (m_started) {
            m_rows.MoveNext();
        }
        m_started = true;
        return m_rows.State() == 1 && !m_rows.Eof();
    }

    Value value(int column) const override { return m_rows.field(column); }
    qint64 sizeHint() const override { return m_rows.State() == 1 ? m_rows.RecordCount() : 0; }

private:
    db::Recordset m_rows;
    QStringList m_columns;
    bool m_started = false;
};

} // namespace

std::unique_ptr<RowCursor> openRowCursor(const db::Connection &connection, const QString &sql,
                                         const QList<Value> &values, const db::ColumnTypes &types)
{
    db::Connection reading = connection;
    return std::make_unique<RecordsetCursor>(reading.open(sql, values, types));
}

} // namespace report

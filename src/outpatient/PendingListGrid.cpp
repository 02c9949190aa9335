// What the lists of pending work share over their grid.
#include "outpatient/PendingListGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QStringList>

// Wraps one grid for a pending-work list. show binds a recordset, stores how many records it
// listed, and writes the titles and widths. chosenRow then uses that count to accept only grid
// rows that hold a record.
PendingListGrid::PendingListGrid(ui::FlexGrid &grid)
    : m_grid(grid)
{ }

int PendingListGrid::show(db::Recordset &rows, const QString &titles, const QList<int> &widths)
{
    m_grid.setDataSource(rows);
    // A closed recordset counts as no records.
    m_records = rows.State() != 0 ? rows.RecordCount() : 0;
    if (!titles.isEmpty()) {
        const QStringList names = titles.split(QLatin1Char('|'));
        // Titles beyond the grid's column count are ignored, and so are widths beyond it below.
        for (int column = 0; column < names.size() && column < m_grid.Cols(); ++column) {
            m_grid.setTextMatrix(0, column, names.at(column));
        }
    }
    for (int column = 0; column < widths.size() && column < m_grid.Cols(); ++column) {
        m_grid.setColWidth(column, widths.at(column));
    }
    return m_records;
}

std::optional<int> PendingListGrid::chosenRow() const
{
    const int row = m_grid.Row();
    // With one fixed row and three records, rows 1 to 3 qualify. Row 0 or row 4 gives nothing.
    if (m_records <= 0 || row < m_grid.FixedRows() || row >= m_grid.FixedRows() + m_records) {
        return std::nullopt;
    }
    return row;
}

QString PendingListGrid::text(int row, int column) const
{
    return m_grid.TextMatrix(row, column);
}

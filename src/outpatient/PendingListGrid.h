// What the lists of pending work share over their grid: the rows of a procedure shown with the
// list's own titles and widths, the earlier rows always cleared first, and the row the user chose,
// which exists only while a record is listed.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Recordset;
}
namespace ui {
class FlexGrid;
}

class PendingListGrid
{
public:
    explicit PendingListGrid(ui::FlexGrid &grid);

    // Replaces the grid's rows with `rows` (one empty line when there is none): the field names as
    // titles unless `titles` (bar-separated, from column 0) gives them, then the column widths in
    // twips from column 0. Answers the number of records listed.
    int show(db::Recordset &rows, const QString &titles, const QList<int> &widths);
    int records() const { return m_records; }
    // The grid's current row while it is a listed record.
    std::optional<int> chosenRow() const;
    QString text(int row, int column) const;

private:
    ui::FlexGrid &m_grid;
    int m_records = 0;
};

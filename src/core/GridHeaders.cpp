// A grid's titles and alignments.
#include "core/GridHeaders.h"

#include "platform/ui/FlexGrid.h"

void SetGridHeader(ui::FlexGrid &grid, qint16 columnCount, const QString &titles)
{
    grid.setCols(columnCount);
    qsizetype start = 0;
    // Titles start at column 1. With a count of 3 and "Code?Name?Extra?", "Code" goes to column 1,
    // "Name" to column 2, and "Extra" is never reached.
    for (int col = 1; col < columnCount; ++col) {
        const qsizetype end = titles.indexOf(QLatin1Char('?'), start);
        if (end < 0) {
            break;
        }
        grid.setCol(col);
        grid.setTextMatrix(0, col, titles.mid(start, end - start));
        start = end + 1;
    }
}

void SetGridAlignment(ui::FlexGrid &grid, const QString &alignments)
{
    int col = 0;
    // `col` advances only on a recognised code, so "< >" aligns column 0 left and column 1 right;
    // the blank takes no column.
    for (const QChar code : alignments) {
        int alignment = -1;
        if (code == QLatin1Char('<')) {
            alignment = ui::FlexGrid::AlignLeftCenter;
        } else if (code == QLatin1Char('>')) {
            alignment = ui::FlexGrid::AlignRightCenter;
        } else if (code == QLatin1Char('^')) {
            alignment = ui::FlexGrid::AlignCenterCenter;
        }
        if (alignment < 0) {
            continue;
        }
        // A code past the last column still advances `col` but sets nothing.
        if (col < grid.Cols()) {
            grid.setColAlignment(col, alignment);
        }
        ++col;
    }
}

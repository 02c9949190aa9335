// A grid's titles and alignments from the compact texts the windows give them.
#pragma once

#include <QString>

namespace ui {
class FlexGrid;
}

// Sets the grid's column count and writes the "?"-ended titles into row 0 of columns 1 to count - 1
// (column 0 stays untitled; a title without its closing "?" and surplus titles are not written).
void SetGridHeader(ui::FlexGrid &grid, qint16 columnCount, const QString &titles);

// Walks an alignment list ("<" left, ">" right, "^" centre, anything else skipped): each code aligns
// the next column from column 0, while that column exists.
void SetGridAlignment(ui::FlexGrid &grid, const QString &alignments);

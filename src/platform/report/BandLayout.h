// A band measured for its page: where each cell lies, its font, alignment and shade, and the
// band's fixed height, in layout units (1/96 inch) from the body's left edge.
#pragma once

#include <QColor>
#include <Qt>
#include <vector>

namespace report {

struct CellLayout
{
    double x = 0;
    double width = 0;
    // One of the report's fonts (BandPainter).
    int font = 0;
    Qt::Alignment align = Qt::AlignLeft;
    // Invalid when the cell is not shaded.
    QColor shade;
};

struct BandLayout
{
    std::vector<CellLayout> cells;
    double height = 0;
    // Space above and below the cells, between a cell's top and bottom edges and its text, and
    // between its left and right edges and its text.
    double padTop = 0;
    double padBottom = 0;
    double padding = 0;
    double inset = 0;
    int lines = 1;
    // The height of one line of text and the first line's baseline below the cells' top edge.
    double lineHeight = 0;
    double baseline = 0;
};

} // namespace report

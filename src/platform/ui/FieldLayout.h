// Laying out a window's boxes: a caption and its box in a grid row, and display boxes.
#pragma once

#include <QString>

class QGridLayout;
class QWidget;

namespace ui {

class TextBox;

// A label naming the box (its buddy) at (row, column) and the box beside it, spanning span columns.
void addField(QGridLayout *grid, int row, int column, const QString &caption, QWidget *box, int span = 1);

// A box the window fills and the user only reads: read-only, and Tab passes it by.
TextBox *displayBox(TextBox *box);

} // namespace ui

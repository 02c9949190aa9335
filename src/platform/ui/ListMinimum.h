// The least room a list (a grid or a list view) takes in a window.
#pragma once

#include <QSize>

class QAbstractScrollArea;

namespace ui {

// Room for the list's titles and a few lines, and a width that shows its first columns, with both
// scroll bars: a window at its minimum size still shows a usable list, never a sliver.
QSize listMinimumSize(const QAbstractScrollArea &list, int titleHeight, int lineHeight);

} // namespace ui

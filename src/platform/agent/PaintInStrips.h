// Painting an area of many rectangles (a character part's shape, or what a part uncovered) a strip at a
// time. Qt's raster engine hands any blend of about a hundred lines or more to its worker threads, so
// that one small repaint wakes several threads; it also treats a clip of many rectangles as a shape,
// blended line by line. Strips cut from the area's own rectangles, at most 64 lines high, are painted
// on the calling thread, and need no clip: the painter's own (the area) already bounds them.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <algorithm>

namespace agent {

template<typename PaintStrip> void paintInStrips(const QRegion &area, PaintStrip paintStrip)
{
    constexpr int MostLines = 64;
    for (const QRect &part : area) {
        for (int top = part.top(); top <= part.bottom(); top += MostLines) {
            paintStrip(QRect(part.left(), top, part.width(), std::min(MostLines, part.bottom() - top + 1)));
        }
    }
}

// The part of `picture`, placed with its top left at `at`, that lies within `area`: a strip copies only
// its own lines of the picture.
inline void drawPictureWithin(QPainter &painter, const QPoint &at, const QPixmap &picture, const QRect &area)
{
    const QRect shown = QRect(at, picture.deviceIndependentSize().toSize()) & area;
    if (shown.isEmpty()) {
        return;
    }
    const qreal ratio = picture.devicePixelRatio();
    painter.drawPixmap(shown, picture, QRectF(QPointF(shown.topLeft() - at) * ratio, QSizeF(shown.size()) * ratio));
}

} // namespace agent

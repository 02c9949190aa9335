// The least room a list takes in a window.
#include "platform/ui/ListMinimum.h"

#include <QAbstractScrollArea>
#include <QStyle>

namespace ui {

namespace {

constexpr int LeastLines = 4;
constexpr int LeastWidth = 240;

} // namespace

QSize listMinimumSize(const QAbstractScrollArea &list, int titleHeight, int lineHeight)
{
    const int frame = 2 * list.frameWidth();
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    return QSize(LeastWidth + scrollBar + frame, titleHeight + LeastLines * lineHeight + scrollBar + frame);
}

} // namespace ui

// A label that raises Click, DblClick and MouseMove.
#include "platform/ui/Label.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>

namespace ui {

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setMouseTracking(true);
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    const int held = (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
    const QPoint at = event->position().toPoint();
    Q_EMIT MouseMove(held, shiftOf(event->modifiers()), toTwips(at.x()), toTwips(at.y()));
    QLabel::mouseMoveEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT Click();
    }
}

void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        Q_EMIT DblClick();
    }
}

} // namespace ui

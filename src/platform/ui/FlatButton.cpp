// The flat button over QToolButton in auto-raise mode.
#include "platform/ui/FlatButton.h"

#include "platform/ui/Colors.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>

namespace ui {

FlatButton::FlatButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, &FlatButton::Click);
    updateStyle();
}

void FlatButton::setCaption(const QString &caption)
{
    setText(caption);
    updateStyle();
}

void FlatButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    setIcon(QIcon(picture));
    if (!picture.isNull()) {
        setIconSize(picture.size());
    }
    updateStyle();
}

void FlatButton::setBackColor(quint32 color)
{
    ui::setBackColor(this, color);
}

void FlatButton::setForeColor(quint32 color)
{
    ui::setForeColor(this, color);
}

void FlatButton::mouseMoveEvent(QMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    const int held = (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
    const QPoint at = event->position().toPoint();
    emit MouseMove(held, shiftOf(event->modifiers()), toTwips(at.x()), toTwips(at.y()));
    QToolButton::mouseMoveEvent(event);
}

void FlatButton::updateStyle()
{
    if (m_picture.isNull()) {
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else if (text().isEmpty()) {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

} // namespace ui

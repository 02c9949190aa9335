// Character parts: child widgets whose shape is what they paint.
#include "platform/agent/CharacterPart.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace agent {

CharacterPart::CharacterPart(QWidget *host)
    : QWidget(host)
{
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void CharacterPart::updateShape()
{
    if (size().isEmpty()) {
        return;
    }
    QImage drawn(size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        paint(painter);
    }
    setMask(QBitmap::fromImage(drawn.createAlphaMask()));
    m_shapedSize = size();
    update();
}

void CharacterPart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void CharacterPart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A hidden widget has its resize delivered when it shows, after the new drawing shaped it already.
    if (size() != m_shapedSize) {
        updateShape();
    }
}

} // namespace agent

// Painting the wizard: robe, beard, face, hat with stars, and a staff with a glowing orb.
#include "platform/agent/WizardFigure.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace agent {

namespace {

// Gives 10 points that alternate between the outer and inner radius, 36 degrees apart, starting at
// the top (-90 degrees). So even points are the tips and odd points the notches between them.
QPolygonF star(QPointF centre, qreal outer, qreal inner)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        points << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    return points;
}

} // namespace

WizardFigure::WizardFigure(QWidget *host)
    : CharacterPart(host)
{
    setObjectName(QStringLiteral("wizardFigure"));
    setCursor(Qt::PointingHandCursor);
    // The character is reached by Tab like a button, and Enter or Space clicks it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Discharge notices"));
    // The part sits in no layout, so it takes its 112 by 144 design size here; the resize shapes
    // it.
    resize(sizeHint());
}

void WizardFigure::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Accepted so the key does not also reach the host; any other key goes to the base class.
        event->accept();
        emit clicked();
        return;
    default:
        CharacterPart::keyPressEvent(event);
    }
}

// The focus shows as a ring on the ground at the figure's feet.
void WizardFigure::focusInEvent(QFocusEvent *event)
{
    CharacterPart::focusInEvent(event);
    // look() and paint() depend on hasFocus(), and the focus ring changes the outline, so the
    // shape is redone on each focus change in or out.
    updateShape();
}

void WizardFigure::focusOutEvent(QFocusEvent *event)
{
    CharacterPart::focusOutEvent(event);
    updateShape();
}

void WizardFigure::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release that ends inside the widget counts, so releasing after dragging
    // off the figure does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

QString WizardFigure::look() const
{
    // Focus is the only state paint() reads besides size and palette, so these two strings tell
    // the two looks apart.
    return hasFocus() ? QStringLiteral("focused") : QString();
}

void WizardFigure::paint(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in 112 by 144 design units and scaled to the actual size; at
    // sizeHint the scale is 1.
    painter.scale(width() / 112.0, height() / 144.0);
    const QColor outline(30, 30, 60);
    // The ring is centred at the feet and spans x 6 to 106, inside the 112-unit width. It is drawn
    // first, so the robe paints over its upper part.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(56, 136), 50, 6);
    }
    painter.setPen(QPen(outline, 1.2));

    // Staff, behind the right hand, with its orb.
    painter.setPen(QPen(QColor(110, 70, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
    // The staff is drawn before the robe and sleeves so that the hand and sleeve overlap it.
    painter.drawLine(QPointF(92, 36), QPointF(96, 140));
    QRadialGradient glow(QPointF(91, 30), 11);
    glow.setColorAt(0, QColor(255, 255, 220));
    glow.setColorAt(0.5, QColor(140, 220, 255));
    // The glow fades to full transparency at its edge, so the orb has no hard rim.
    glow.setColorAt(1, QColor(60, 140, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(91, 30), 11, 11);

    // Robe.
    painter.setPen(QPen(outline, 1.2));
    QPainterPath robe;
    robe.moveTo(40, 58);
    robe.lineTo(72, 58);
    robe.lineTo(90, 138);
    // The hem bows down to the control point at y 144, the bottom edge of the design area.
    robe.quadTo(56, 144, 22, 138);
    robe.closeSubpath();
    QLinearGradient cloth(QPointF(20, 60), QPointF(90, 140));
    cloth.setColorAt(0, QColor(70, 60, 170));
    cloth.setColorAt(1, QColor(35, 25, 110));
    painter.setBrush(cloth);
    painter.drawPath(robe);
    painter.setBrush(QColor(250, 215, 60));
    painter.setPen(Qt::NoPen);
    for (const QPointF &at : {QPointF(40, 100), QPointF(66, 118), QPointF(58, 84), QPointF(34, 126)}) {
        painter.drawPolygon(star(at, 4, 1.8));
    }

    // Sleeves and hands; the right hand holds the staff.
    painter.setPen(QPen(outline, 1.2));
    painter.setBrush(QColor(55, 45, 150));
    painter.drawPolygon(QPolygonF {QPointF(66, 62), QPointF(92, 76), QPointF(88, 86), QPointF(62, 78)});
    painter.drawPolygon(QPolygonF {QPointF(44, 62), QPointF(24, 84), QPointF(32, 90), QPointF(48, 76)});
    painter.setBrush(QColor(240, 200, 165));
    painter.drawEllipse(QPointF(93, 80), 5, 5);
    painter.drawEllipse(QPointF(27, 88), 5, 5);

    // Face and beard.
    painter.drawEllipse(QPointF(56, 46), 13, 14);
    painter.setBrush(QColor(245, 245, 245));
    QPainterPath beard;
    beard.moveTo(43, 48);
    beard.quadTo(56, 58, 69, 48);
    beard.quadTo(70, 80, 56, 96);
    beard.quadTo(42, 80, 43, 48);
    painter.drawPath(beard);
    // Two small white ellipses across the top of the beard, just below the eyes.
    painter.drawEllipse(QRectF(47, 48, 9, 5));
    painter.drawEllipse(QRectF(56, 48, 9, 5));
    painter.setBrush(outline);
    painter.drawEllipse(QPointF(51, 43), 1.6, 1.6);
    painter.drawEllipse(QPointF(61, 43), 1.6, 1.6);
    painter.setPen(QPen(QColor(245, 245, 245), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(47, 39), QPointF(53, 38));
    painter.drawLine(QPointF(59, 38), QPointF(65, 39));

    // Hat with its brim, a moon and stars.
    painter.setPen(QPen(outline, 1.2));
    painter.setBrush(QColor(60, 50, 160));
    QPainterPath hat;
    hat.moveTo(38, 36);
    hat.quadTo(52, 20, 60, 2);
    hat.quadTo(64, 18, 76, 36);
    hat.closeSubpath();
    painter.drawPath(hat);
    // The brim is drawn after the cone, so it covers the cone's base.
    painter.drawEllipse(QRectF(32, 31, 48, 9));
    painter.setBrush(QColor(250, 215, 60));
    painter.setPen(Qt::NoPen);
    QPainterPath moon;
    moon.addEllipse(QPointF(57, 24), 5, 5);
    QPainterPath bite;
    bite.addEllipse(QPointF(59.5, 22.5), 4.5, 4.5);
    // A crescent: the moon's disc with an offset, slightly smaller disc cut away.
    painter.drawPath(moon.subtracted(bite));
    painter.drawPolygon(star(QPointF(64, 29), 2.6, 1.1));
    painter.drawPolygon(star(QPointF(59, 12), 2.2, 0.9));
}

} // namespace agent

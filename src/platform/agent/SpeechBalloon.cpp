// Painting the speech balloon and sizing it to its text.
#include "platform/agent/SpeechBalloon.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace agent {

namespace {

// The width that text wraps at; sizeFor adds the padding, the border and the tail around it.
constexpr int TextWidth = 220;
constexpr int Padding = 10;
constexpr int Tail = 14;

} // namespace

SpeechBalloon::SpeechBalloon(QWidget *host)
    : CharacterPart(host)
{
    setObjectName(QStringLiteral("speechBalloon"));
    // The balloon only speaks: clicks go to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = this->font();
    font.setPointSize(10);
    setFont(font);
}

void SpeechBalloon::say(const QString &text, bool tailUp, const QRect &place)
{
    // Compared before the members are overwritten, since it needs the old text and tail.
    const bool newLook = text != m_text || tailUp != m_tailUp;
    m_text = text;
    m_tailUp = tailUp;
    // A new size shapes the balloon as it is delivered; a new look at the same size is shaped here.
    setGeometry(place);
    if (newLook) {
        updateShape();
    }
}

QSize SpeechBalloon::sizeHint() const
{
    return sizeFor(m_text);
}

QSize SpeechBalloon::sizeFor(const QString &text) const
{
    // The cache is mutable so that the const sizeFor can fill it; an empty size, as set on a font
    // change, forces a new measurement even for the same text.
    if (m_measuredSize.isEmpty() || m_measured != text) {
        // The 1000-pixel height only bounds the layout; word wrap breaks lines at TextWidth. For
        // example, text measuring 200 by 30 gives a balloon of 200+20+2 = 222 by 30+20+14+2 = 66.
        const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, TextWidth, 1000), Qt::TextWordWrap, text);
        m_measured = text;
        // The extra 2 in each direction leaves a one-pixel border on each side, matching the +1
        // insets in textRect.
        m_measuredSize = QSize(bounds.width() + 2 * Padding + 2, bounds.height() + 2 * Padding + Tail + 2);
    }
    return m_measuredSize;
}

QString SpeechBalloon::look() const
{
    // The tail direction is part of the look, so the same text with its tail flipped gets its own
    // shape and drawing.
    return (m_tailUp ? QLatin1Char('^') : QLatin1Char('v')) + m_text;
}

void SpeechBalloon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // A new font lays the text out differently, so the cached measurement is dropped before
        // the base class handles the event.
        m_measuredSize = QSize();
    }
    CharacterPart::changeEvent(event);
}

QRect SpeechBalloon::textRect() const
{
    // With the tail up, the text starts below the tail rows. For example, the top is 14+10+1 = 25,
    // and the height is the widget's height less 14+22.
    const int top = (m_tailUp ? Tail : 0) + Padding + 1;
    return QRect(Padding + 1, top, width() - 2 * Padding - 2, height() - Tail - 2 * Padding - 2);
}

void SpeechBalloon::paint(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    // The half-pixel offsets put the one-pixel pen on pixel centres; the box leaves Tail rows free
    // above or below it for the tail.
    const QRectF box = m_tailUp ? QRectF(0.5, Tail + 0.5, width() - 1.0, height() - Tail - 1.0)
                                : QRectF(0.5, 0.5, width() - 1.0, height() - Tail - 1.0);
    QPainterPath balloon;
    balloon.addRoundedRect(box, 10, 10);
    const qreal middle = width() / 2.0;
    QPolygonF tail;
    if (m_tailUp) {
        // The tail's base reaches one pixel into the box, so the two shapes overlap and unite
        // without a gap; the base is 16 wide and centred.
        tail << QPointF(middle - 8, box.top() + 1) << QPointF(middle, 0.5) << QPointF(middle + 8, box.top() + 1);
    } else {
        tail << QPointF(middle - 8, box.bottom() - 1) << QPointF(middle, height() - 0.5)
             << QPointF(middle + 8, box.bottom() - 1);
    }
    QPainterPath pointer;
    pointer.addPolygon(tail);
    pointer.closeSubpath();
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(255, 255, 225));
    // Drawing the union outlines the balloon and tail as one shape, with no stroke across their
    // join.
    painter.drawPath(balloon.united(pointer));
    painter.setPen(Qt::black);
    painter.drawText(textRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}

} // namespace agent

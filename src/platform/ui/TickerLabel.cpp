// A ticker caption drawn from one rendered picture.
#include "platform/ui/TickerLabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace ui {

TickerLabel::TickerLabel(QWidget *parent)
    : QWidget(parent)
{ }

void TickerLabel::setText(const QString &text)
{
    // An unchanged text repaints nothing.
    if (text == m_text) {
        return;
    }
    // A hidden or empty-sized caption only keeps the text, and paintEvent renders it when it is
    // next drawn.
    if (!isVisible() || size().isEmpty()) {
        m_text = text;
        return;
    }
    // The picture's widths must be in place before the old text's rectangle is measured. So
    // rendering comes before `before` is taken, and m_text is replaced only after that. For
    // example, left-aligned "Ale" to "Aler" repaints the width of four characters.
    ensureRendered(text);
    const QRect before = textRect(m_text);
    m_text = text;
    // Painted at once: a step every 150 ms would otherwise cost the event loop a second turn each time.
    repaint(before.united(textRect(m_text)));
}

void TickerLabel::setWholeText(const QString &text)
{
    m_whole = text;
}

void TickerLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TickerLabel::setBackdrop(Backdrop backdrop)
{
    m_backdrop = std::move(backdrop);
    m_ground = QPixmap();
    // With a backdrop, paintEvent covers its whole area from the ground picture, so Qt need not
    // paint the parent beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent, bool(m_backdrop));
    update();
}

QSize TickerLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text), fontMetrics().height());
}

void TickerLabel::invalidate()
{
    m_valid = false;
    m_rendered.clear();
    m_picture = QPixmap();
    m_widths.clear();
}

void TickerLabel::ensureRendered(const QString &text)
{
    // A picture whose text begins with the one asked for serves as it is. For example, "Alert"
    // rendered serves "Al".
    if (m_valid && m_rendered.startsWith(text)) {
        return;
    }
    // The whole text is preferred, so the later steps of the ticker, each a longer beginning of
    // it, reuse this one picture.
    m_rendered = m_whole.startsWith(text) ? m_whole : text;
    QTextLayout layout(m_rendered, font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // This holds one entry per caret position, size + 1 in all. Entry i is the x before character
    // i, rounded up, and the last entry is the full width.
    m_widths.assign(size_t(m_rendered.size()) + 1, 0);
    for (qsizetype i = 0; i <= m_rendered.size(); ++i) {
        m_widths[size_t(i)] = line.isValid() ? int(std::ceil(line.cursorToX(int(i)))) : 0;
    }
    const qreal ratio = devicePixelRatioF();
    // The size is at least 1 by 1, so an empty text or a zero height still gives a non-null
    // pixmap.
    const QSize logical(std::max(m_widths.back(), 1), std::max(height(), 1));
    m_picture = QPixmap(logical * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    if (line.isValid()) {
        QPainter painter(&m_picture);
        painter.setPen(palette().color(foregroundRole()));
        layout.draw(&painter, QPointF(0, (logical.height() - line.height()) / 2));
    }
    m_valid = true;
    ++m_renders;
}

QRect TickerLabel::textRect(const QString &text) const
{
    // The index is clamped to the rendered text, so a text longer than the picture gets the
    // picture's full width.
    const int width = m_widths.empty() ? 0 : m_widths[size_t(std::min<qsizetype>(text.size(), m_rendered.size()))];
    int left = 0;
    if (m_alignment & Qt::AlignRight) {
        left = this->width() - width;
    } else if (m_alignment & Qt::AlignHCenter) {
        left = (this->width() - width) / 2;
    }
    return QRect(left, 0, width, height());
}

const QPixmap &TickerLabel::ground()
{
    const qreal ratio = devicePixelRatioF();
    const QSize parentSize = parentWidget() ? parentWidget()->size() : QSize();
    // The ground is repainted only when the caption's place, the parent's size or the device pixel
    // ratio has changed since it was last painted.
    if (m_ground.isNull() || m_groundPlace != geometry() || m_groundParent != parentSize
        || m_ground.devicePixelRatio() != ratio) {
        m_groundPlace = geometry();
        m_groundParent = parentSize;
        m_ground = QPixmap(size() * ratio);
        m_ground.setDevicePixelRatio(ratio);
        m_ground.fill(Qt::black);
        QPainter painter(&m_ground);
        // Translating by -pos() lets the backdrop paint in the parent's coordinates, as its
        // contract says. Anything it leaves unpainted stays black.
        painter.translate(-pos());
        painter.setClipRect(m_groundPlace);
        m_backdrop(painter, m_groundPlace);
    }
    return m_ground;
}

void TickerLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (m_backdrop) {
        const QPixmap &beneath = ground();
        const qreal ratio = beneath.devicePixelRatio();
        // The ground pixmap is in device pixels, so the source rectangle is the logical area
        // scaled by its ratio.
        painter.drawPixmap(area, beneath, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    }
    if (m_text.isEmpty()) {
        return;
    }
    ensureRendered(m_text);
    const QRect whole = textRect(m_text);
    const QRect target = whole.intersected(area);
    if (target.isEmpty()) {
        return;
    }
    const qreal ratio = m_picture.devicePixelRatio();
    // The picture starts at the text's left edge, so the source x is the target's offset from
    // whole.left(), scaled to device pixels.
    const QRect source(QPointF((target.left() - whole.left()) * ratio, target.top() * ratio).toPoint(),
                       target.size() * ratio);
    painter.drawPixmap(target, m_picture, source);
}

void TickerLabel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // The picture depends on the font and the text colour, so it is discarded and rebuilt on
        // the next paint.
        invalidate();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TickerLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The picture's height follows the widget's height, so a resize discards it.
    invalidate();
}

} // namespace ui

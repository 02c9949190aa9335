// Character parts: child widgets whose shape is what they paint, drawn from kept drawings.
#include "platform/agent/CharacterPart.h"

#include "platform/agent/PaintInStrips.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace agent {

namespace {

// Looks kept at once: the balloon's texts of one announcement, the figure with and without focus.
constexpr std::size_t KeptLooks = 4;

// Moves the entry `found` to the front of `kept`, or makes room at the front for a new one.
template<typename Entry> Entry *keepFirst(std::vector<Entry> &kept, typename std::vector<Entry>::iterator found)
{
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return nullptr;
    }
    if (kept.size() == KeptLooks) {
        kept.pop_back();
    }
    kept.insert(kept.begin(), Entry {});
    return &kept.front();
}

} // namespace

CharacterPart::CharacterPart(QWidget *host)
    : QWidget(host)
{
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void CharacterPart::setBackdrop(Backdrop backdrop)
{
    m_backdrop = std::move(backdrop);
    setAttribute(Qt::WA_OpaquePaintEvent, bool(m_backdrop));
    m_drawings.clear();
    update();
}

// Set up as a painter on the part itself would be.
void CharacterPart::begin(QPainter &painter)
{
    painter.setPen(palette().color(foregroundRole()));
    painter.setBrush(palette().brush(backgroundRole()));
    painter.setFont(font());
    painter.setLayoutDirection(layoutDirection());
}

const QRegion &CharacterPart::shape()
{
    const QString look = this->look();
    const QSize size = this->size();
    auto found = std::find_if(m_shapes.begin(), m_shapes.end(),
                              [&](const Shape &kept) { return kept.size == size && kept.look == look; });
    if (Shape *made = keepFirst(m_shapes, found)) {
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            begin(painter);
            paint(painter);
        }
        ++m_draws;
        *made = {look, size, QRegion(QBitmap::fromImage(drawn.createAlphaMask()))};
    }
    return m_shapes.front().region;
}

const QPixmap &CharacterPart::drawing()
{
    const QString look = this->look();
    const QSize size = this->size();
    const qreal ratio = devicePixelRatioF();
    // What lies beneath depends on the place in the host and on the host's size (its painting may be
    // laid out by it).
    const QRect place = m_backdrop ? geometry() : QRect();
    const QSize hostSize = m_backdrop && parentWidget() ? parentWidget()->size() : QSize();
    auto found = std::find_if(m_drawings.begin(), m_drawings.end(), [&](const Drawing &kept) {
        return kept.size == size && kept.ratio == ratio && kept.place == place && kept.hostSize == hostSize
            && kept.look == look;
    });
    if (Drawing *made = keepFirst(m_drawings, found)) {
        QPixmap picture(size * ratio);
        picture.setDevicePixelRatio(ratio);
        if (m_backdrop) {
            picture.fill(Qt::black);
        } else {
            picture.fill(Qt::transparent);
        }
        {
            QPainter painter(&picture);
            if (m_backdrop) {
                painter.save();
                painter.translate(-place.topLeft());
                painter.setClipRect(place);
                m_backdrop(painter, place);
                painter.restore();
            }
            // Clipped to the shape, as a painter on the shaped part is.
            painter.setClipRegion(shape());
            begin(painter);
            paint(painter);
        }
        ++m_draws;
        *made = {look, size, ratio, place, hostSize, std::move(picture)};
    }
    return m_drawings.front().picture;
}

void CharacterPart::updateShape()
{
    if (size().isEmpty()) {
        return;
    }
    const QRegion &region = shape();
    if (mask() != region) {
        setMask(region);
    }
    m_shapedSize = size();
    update();
}

void CharacterPart::forgetDrawings()
{
    m_shapes.clear();
    m_drawings.clear();
    // A part not shaped yet (still being made) has nothing to shape again.
    if (m_shapedSize.isValid()) {
        updateShape();
    }
}

// The part is shaped, so what it repaints is many rectangles: copied a strip at a time (see
// agent::paintInStrips).
void CharacterPart::paintEvent(QPaintEvent *event)
{
    if (size().isEmpty()) {
        return;
    }
    const QPixmap &picture = drawing();
    QPainter painter(this);
    agent::paintInStrips(event->region(),
                         [&](const QRect &strip) { agent::drawPictureWithin(painter, QPoint(), picture, strip); });
}

void CharacterPart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A hidden widget has its resize delivered when it shows, after the new drawing shaped it already.
    if (size() != m_shapedSize) {
        updateShape();
    }
}

void CharacterPart::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        forgetDrawings();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

} // namespace agent

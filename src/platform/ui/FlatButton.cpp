// The flat button over QToolButton in auto-raise mode.
#include "platform/ui/FlatButton.h"

#include "platform/ui/Colors.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

// The faces a button keeps: the two colours of a flash, each also under the pointer.
constexpr std::size_t KeptFaces = 4;

// Whether two looks draw the same face.
bool sameLook(const QStyleOptionToolButton &a, const QStyleOptionToolButton &b)
{
    // Compares the drawing option field by field, with the icon compared by its cache key, so a
    // kept face is reused only while every compared field matches.
    return a.state == b.state && a.rect == b.rect && a.direction == b.direction && a.palette == b.palette
        && a.font == b.font && a.icon.cacheKey() == b.icon.cacheKey() && a.iconSize == b.iconSize && a.text == b.text
        && a.toolButtonStyle == b.toolButtonStyle && a.arrowType == b.arrowType && a.features == b.features
        && a.subControls == b.subControls && a.activeSubControls == b.activeSubControls && a.pos == b.pos
        && a.styleObject == b.styleObject;
}

} // namespace

FlatButton::FlatButton(QWidget *parent)
    : QToolButton(parent)
{
    // Auto-raise keeps the button flat until the pointer is over it. Mouse tracking makes
    // MouseMove fire with no button held as well.
    setAutoRaise(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Click is raised from QToolButton::clicked, so it follows Qt's rules for a click (press and
    // release on the button, or the keyboard).
    connect(this, &QToolButton::clicked, this, &FlatButton::Click);
    // With no picture yet, the button starts in text-only style.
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
    // A null picture leaves the icon size as it was.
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
    // Builds the button mask from the held buttons. For example, left and middle held give 1 | 4 =
    // 5.
    const int held = (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
    const QPoint at = event->position().toPoint();
    // MouseMove is emitted before the base class handles the move, with the position converted to
    // twips.
    emit MouseMove(held, shiftOf(event->modifiers()), toTwips(at.x()), toTwips(at.y()));
    QToolButton::mouseMoveEvent(event);
}

void FlatButton::paintEvent(QPaintEvent *event)
{
    QStyleOptionToolButton look;
    initStyleOption(&look);
    // A caption is drawn straight onto the button, where the text keeps the screen's smoothing.
    if (!look.text.isEmpty()) {
        // A button with a caption skips the face cache entirely, so renderCount grows only for
        // buttons without a caption.
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, face(look));
}

const QPixmap &FlatButton::face(const QStyleOptionToolButton &look)
{
    // The device pixel ratio is part of each kept face's key, because the same look on a screen
    // with another ratio needs a bitmap of a different size.
    const qreal ratio = devicePixelRatioF();
    for (auto kept = m_faces.begin(); kept != m_faces.end(); ++kept) {
        if (kept->ratio == ratio && sameLook(kept->look, look)) {
            // Moving the hit to the front keeps the list ordered from most to least recently used,
            // so the face dropped later is always the one unused longest.
            std::rotate(m_faces.begin(), kept, kept + 1);
            return m_faces.front().picture;
        }
    }
    // The bitmap holds physical pixels: a 40 by 24 button at ratio 2 gets 80 by 48. Setting the
    // ratio lets the style draw in the button's own 40 by 24 coordinates.
    QPixmap picture(look.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    // Starting from transparent lets whatever is under the flat button show through wherever the
    // style paints nothing.
    picture.fill(Qt::transparent);
    {
        // Set up as a painter on the button itself would be.
        QPainter painter(&picture);
        painter.setPen(look.palette.color(foregroundRole()));
        painter.setBrush(look.palette.brush(backgroundRole()));
        painter.setFont(look.font);
        painter.setLayoutDirection(look.direction);
        style()->drawComplexControl(QStyle::CC_ToolButton, &look, &painter, this);
    }
    // The painter's scope has closed by here, so drawing is finished before the picture is moved
    // into the list.
    ++m_renders;
    // With four faces kept, the last one, which is least recently used, is dropped before the new
    // face goes in front. The two flash colours, each with and without the pointer over the
    // button, fill the four slots.
    if (m_faces.size() == KeptFaces) {
        m_faces.pop_back();
    }
    m_faces.insert(m_faces.begin(), Face {look, ratio, std::move(picture)});
    // The returned reference points into m_faces and stays valid only until the next call changes
    // the vector. paintEvent draws it at once.
    return m_faces.front().picture;
}

void FlatButton::updateStyle()
{
    // No picture gives text only, a picture with no caption gives icon only, and both give the
    // text beside the icon.
    if (m_picture.isNull()) {
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else if (text().isEmpty()) {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

} // namespace ui

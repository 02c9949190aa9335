// Conversion between &HBBGGRR colour values and Qt colours.
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace ui {

namespace {

// With this high bit set, the value picks a palette colour instead of giving RGB.
constexpr quint32 SystemFlag = 0x80000000;

QPalette::ColorRole systemRole(quint32 index)
{
    // Any index not listed falls back to the window colour.
    switch (index) {
    case 0x05:
        return QPalette::Base;
    case 0x08:
        return QPalette::Text;
    case 0x0D:
        return QPalette::Highlight;
    case 0x0E:
        return QPalette::HighlightedText;
    case 0x0F:
        return QPalette::Button;
    case 0x11:
        return QPalette::PlaceholderText;
    case 0x12:
        return QPalette::ButtonText;
    case 0x17:
        return QPalette::ToolTipText;
    case 0x18:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor vbColor(quint32 value)
{
    if (value & SystemFlag) {
        // The low byte picks the role from the application palette, not from any widget's own
        // palette.
        return QApplication::palette().color(systemRole(value & 0xFF));
    }
    // The bytes run red, green, blue from the low end. For example, 0x0080FF gives red 255, green
    // 128, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 toVbColor(const QColor &color)
{
    // Alpha is dropped and the system flag is never set, so a palette colour reads back as plain
    // RGB.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

void setBackColor(QWidget *widget, quint32 value)
{
    QPalette palette = widget->palette();
    const QColor color = vbColor(value);
    palette.setColor(widget->backgroundRole(), color);
    // Setting Window, Base and Button as well means the colour shows whichever of these roles the
    // widget paints its background from.
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    // Without auto-fill, many widgets would not paint the palette background at all.
    widget->setAutoFillBackground(true);
}

void showBackColorNow(QWidget *widget, quint32 value)
{
    // A hidden widget, or one with updates already off, needs no immediate repaint.
    if (!widget->isVisible() || !widget->updatesEnabled()) {
        setBackColor(widget, value);
        return;
    }
    // The palette change asks for its own repaint, which would be posted: held back while it is made.
    widget->setAttribute(Qt::WA_UpdatesDisabled);
    setBackColor(widget, value);
    widget->setAttribute(Qt::WA_UpdatesDisabled, false);
    // repaint draws at once instead of waiting for the event loop.
    widget->repaint();
}

void setForeColor(QWidget *widget, quint32 value)
{
    QPalette palette = widget->palette();
    const QColor color = vbColor(value);
    palette.setColor(widget->foregroundRole(), color);
    // The text roles are set too, so labels, inputs and buttons all show the colour.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

quint32 backColor(const QWidget *widget)
{
    // This reads back the background role only, as RGB.
    return toVbColor(widget->palette().color(widget->backgroundRole()));
}

quint32 foreColor(const QWidget *widget)
{
    return toVbColor(widget->palette().color(widget->foregroundRole()));
}

} // namespace ui

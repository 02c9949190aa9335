// Twips geometry of widgets; the twips last set are kept as properties for exact read-back.
#include "platform/ui/Twips.h"

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

enum Edge { Left, Top, Width, Height };

// This is indexed by Edge, so its order must stay that of the enum.
const char *const PropertyNames[] = {"twipsLeft", "twipsTop", "twipsWidth", "twipsHeight"};

int pixelValue(const QWidget *widget, Edge edge)
{
    switch (edge) {
    case Left:
        return widget->x();
    case Top:
        return widget->y();
    case Width:
        return widget->width();
    case Height:
        return widget->height();
    }
    return 0;
}

int readTwips(const QWidget *widget, Edge edge)
{
    const QVariant stored = widget->property(PropertyNames[edge]);
    const int pixels = pixelValue(widget, edge);
    // A stored value is returned only while it still rounds to the widget's present pixels. If
    // other code has since moved or resized the widget, the twips come from its pixels instead.
    return twipsAsSet(stored.isValid() ? stored.toInt() : toTwips(pixels), pixels);
}

void writeTwips(QWidget *widget, Edge edge, int twips)
{
    // The exact twips are kept, because converting pixels back could not recover them.
    widget->setProperty(PropertyNames[edge], twips);
    QRect rect = widget->geometry();
    const int pixels = toPixels(twips);
    switch (edge) {
    case Left:
        rect.moveLeft(pixels);
        break;
    case Top:
        rect.moveTop(pixels);
        break;
    case Width:
        // The pixel size is clamped at 0 while the property keeps the negative value. Read-back
        // returns that value only if it still rounds to the clamped size.
        rect.setWidth(qMax(0, pixels));
        break;
    case Height:
        rect.setHeight(qMax(0, pixels));
        break;
    }
    widget->setGeometry(rect);
}

} // namespace

int toPixels(int twips)
{
    const int half = TwipsPerPixel / 2;
    // Each sign is rounded by magnitude, with half a pixel going away from zero, so -t always
    // gives minus the pixels of t.
    return twips >= 0 ? (twips + half) / TwipsPerPixel : -((-twips + half) / TwipsPerPixel);
}

int twipsAsSet(int setTwips, int pixels)
{
    // A value the caller set survives only while it converts to the same pixel count. Otherwise
    // the pixel count converted back is returned.
    return toPixels(setTwips) == pixels ? setTwips : toTwips(pixels);
}

QRect toPixels(const TwipsRect &twips)
{
    return QRect(toPixels(twips.left), toPixels(twips.top), toPixels(twips.width), toPixels(twips.height));
}

TwipsRect twipsGeometry(const QWidget *widget)
{
    return {readTwips(widget, Left), readTwips(widget, Top), readTwips(widget, Width), readTwips(widget, Height)};
}

void setTwipsGeometry(QWidget *widget, const TwipsRect &twips)
{
    // All four values are stored first and the geometry is set once, so the widget moves and
    // resizes in a single step.
    widget->setProperty(PropertyNames[Left], twips.left);
    widget->setProperty(PropertyNames[Top], twips.top);
    widget->setProperty(PropertyNames[Width], twips.width);
    widget->setProperty(PropertyNames[Height], twips.height);
    const QRect pixels = toPixels(twips);
    widget->setGeometry(pixels.x(), pixels.y(), qMax(0, pixels.width()), qMax(0, pixels.height()));
}

void setTwipsGeometry(QWidget *widget, int left, int top, int width, int height)
{
    setTwipsGeometry(widget, TwipsRect {left, top, width, height});
}

int twipsLeft(const QWidget *widget)
{
    return readTwips(widget, Left);
}

int twipsTop(const QWidget *widget)
{
    return readTwips(widget, Top);
}

int twipsWidth(const QWidget *widget)
{
    return readTwips(widget, Width);
}

int twipsHeight(const QWidget *widget)
{
    return readTwips(widget, Height);
}

void setTwipsLeft(QWidget *widget, int left)
{
    writeTwips(widget, Left, left);
}

void setTwipsTop(QWidget *widget, int top)
{
    writeTwips(widget, Top, top);
}

void setTwipsWidth(QWidget *widget, int width)
{
    writeTwips(widget, Width, width);
}

void setTwipsHeight(QWidget *widget, int height)
{
    writeTwips(widget, Height, height);
}

} // namespace ui

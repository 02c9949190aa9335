// Geometry in twips: 15 twips to a pixel at 96 dpi, with exact read-back of what was set.
#pragma once

#include <QRect>

class QWidget;

namespace ui {

inline constexpr int TwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
int toPixels(int twips);
// Pixels to twips.
constexpr int toTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// What a length set in twips reads back as: the twips set while they still round to the pixels
// shown, otherwise the pixels in twips.
int twipsAsSet(int setTwips, int pixels);

struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

QRect toPixels(const TwipsRect &twips);

// A widget's geometry in twips, relative to its parent. A value set through these functions reads back
// exactly as long as the widget still sits at the pixel it was rounded to; otherwise the pixel value
// times 15 is read.
TwipsRect twipsGeometry(const QWidget *widget);
void setTwipsGeometry(QWidget *widget, const TwipsRect &twips);
void setTwipsGeometry(QWidget *widget, int left, int top, int width, int height);

int twipsLeft(const QWidget *widget);
int twipsTop(const QWidget *widget);
int twipsWidth(const QWidget *widget);
int twipsHeight(const QWidget *widget);
void setTwipsLeft(QWidget *widget, int left);
void setTwipsTop(QWidget *widget, int top);
void setTwipsWidth(QWidget *widget, int width);
void setTwipsHeight(QWidget *widget, int height);

} // namespace ui

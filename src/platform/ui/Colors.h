// Colours as the windows write them: 24-bit values &HBBGGRR, or system colours &H800000nn.
#pragma once

#include <QColor>

class QWidget;

namespace ui {

// The colour of a &HBBGGRR value (blue in the high byte, red in the low byte). A value with the
// high bit set (&H80000000 + n) names a system colour and gives the application palette's colour.
QColor vbColor(quint32 value);
// The &HBBGGRR value of a colour.
quint32 toVbColor(const QColor &color);

// Well-known system colour values.
inline constexpr quint32 SystemWindowBackground = 0x80000005;
inline constexpr quint32 SystemWindowText = 0x80000008;
inline constexpr quint32 SystemButtonFace = 0x8000000F;
inline constexpr quint32 SystemButtonText = 0x80000012;
inline constexpr quint32 SystemHighlight = 0x8000000D;
inline constexpr quint32 SystemHighlightText = 0x8000000E;

// Background and text colour of a widget, set through its palette.
void setBackColor(QWidget *widget, quint32 value);
void setForeColor(QWidget *widget, quint32 value);
quint32 backColor(const QWidget *widget);
quint32 foreColor(const QWidget *widget);
// setBackColor, with a shown widget painted at once: for a colour that changes several times a second
// (a flashing alert), where a repaint left to the event loop would cost it another turn each time.
void showBackColorNow(QWidget *widget, quint32 value);

} // namespace ui

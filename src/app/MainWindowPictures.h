// What the main window's parts draw with: the design's colours, the program's SVG pictures and the
// window's own pointer for the length of a scope.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace mainwindow {

// Colours (&HBBGGRR) of the design.
constexpr quint32 PaneColor = 0x79A696; // red 150, green 166, blue 121
constexpr quint32 PanelGrey = 0xC0C0C0;
constexpr quint32 AlertRed = 0x0000C0;
constexpr quint32 PrepaidPink = 0xFF80FF;

// An SVG of the program's resources (":/mainwindow/NAME.svg") drawn at a size in pixels.
QPixmap picture(const QString &name, const QSize &size);

// The window's own pointer for as long as a scope runs (the hourglass of the main window only: the
// windows it opens keep their ordinary pointer).
class FormPointer
{
public:
    FormPointer(QWidget *window, Qt::CursorShape shape);
    ~FormPointer();
    FormPointer(const FormPointer &) = delete;
    FormPointer &operator=(const FormPointer &) = delete;

private:
    QWidget *m_window;
};

} // namespace mainwindow

// The window the character's parts float in: frameless, see-through, above other windows, never active.
#pragma once

#include <QWidget>

namespace agent {

class FloatingWindow : public QWidget
{
public:
    FloatingWindow()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
};

} // namespace agent

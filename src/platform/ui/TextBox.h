// A single-line text box raising KeyDown, KeyPress and Change.
#pragma once

#include "platform/ui/KeyDispatch.h"

#include <QLineEdit>

namespace ui {

class TextBox
    : public QLineEdit
    , public KeyEventSource
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    // Once per change of the text, typed or set by code.
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace ui

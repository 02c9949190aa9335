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

    // Text pasted or dropped into the box (the paste keys, the context menu, the middle button, a
    // drop): inserted at the caret as the same keys typed would leave it, through the key rules
    // and KeyPress, and cut to the box's maximum length. Change is raised once.
    virtual void pasteText(const QString &text);

Q_SIGNALS:
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    // Once per change of the text, typed or set by code.
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Text an input method commits is typed, through KeyDown, the key rules and KeyPress.
    void inputMethodEvent(QInputMethodEvent *event) override;
};

} // namespace ui

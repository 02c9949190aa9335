// A multi-line text box raising KeyDown, KeyPress and Change; Tab moves to the next field.
#pragma once

#include "platform/ui/KeyDispatch.h"

#include <QPlainTextEdit>

namespace ui {

class MultiLineTextBox
    : public QPlainTextEdit
    , public KeyEventSource
{
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);

Q_SIGNALS:
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    // Once per change of the text, typed or set by code.
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Text an input method commits is typed, through KeyDown, the key rules and KeyPress.
    void inputMethodEvent(QInputMethodEvent *event) override;
    // Pasted and dropped text goes through the key rules and KeyPress as typed; its line breaks stay.
    void insertFromMimeData(const QMimeData *source) override;

private:
    QString m_lastText;
};

} // namespace ui

// A single-line text box raising KeyDown, KeyPress and Change.
#pragma once

#include "platform/ui/KeyDispatch.h"

#include <QLineEdit>
#include <functional>

namespace ui {

class TextBox
    : public QLineEdit
    , public KeyEventSource
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

    // Text pasted or dropped into the box (the paste keys, the context menu, the middle button, a
    // drop): without the blanks at its ends, through the key rules and KeyPress, inserted at the caret;
    // Change is raised once. A text the rules or KeyPress would change other than by case or the
    // backquote, or that would leave the box beyond its maximum length, is refused whole, naming the
    // box (PasteCheck.h).
    virtual void pasteText(const QString &text);
    // A further check of a paste the key rules take: given what the box would then hold and the
    // pasted text, it answers whether the paste is taken (having said why when it is not).
    using PasteGate = std::function<bool(const QString &result, const QString &pasted)>;
    void setPasteGate(PasteGate gate) { m_pasteGate = std::move(gate); }

    // Room for a short entry whole (its maximum length, up to ten characters): a window at its
    // smallest never squeezes a date, an age or a weight to a fragment.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    // Once per change of the text, typed or set by code.
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Text an input method commits is typed, through KeyDown, the key rules and KeyPress.
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    PasteGate m_pasteGate;
};

} // namespace ui

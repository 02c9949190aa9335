// The key events of an input control, in order: KeyDown, then for a typing key the key rules and
// KeyPress, then the control's own action with the key as the handlers left it.
#pragma once

#include "platform/ui/KeyRules.h"

#include <QObject>
#include <functional>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace ui {

struct KeyHandlers
{
    std::function<void(int &keyCode, int shift)> keyDown;
    std::function<void(int &keyAscii)> keyPress;
    // The control's own handling of a key (inserting the character, moving the caret ...).
    std::function<void(QKeyEvent *event)> deliver;
};

// KeyDown setting the key code to 0 swallows the whole key. KeyPress may change the character (a
// Backspace, 8, erases as the Backspace key does) or swallow it with 0. A swallowed key is accepted.
void dispatchKey(QWidget *control, QKeyEvent *event, KeyRules rules, const KeyHandlers &handlers);

// Text an input method commits (a composed letter; under some input methods every letter typed) is
// typed as the keyboard types it: each character goes to the control as its key press, so KeyDown,
// the key rules and KeyPress see it. What else the event carries (the text the commit replaces, the
// composition still open) goes to `deliver`, the control's own handling, as does an event that
// commits nothing.
void dispatchInputMethod(QWidget *control, QInputMethodEvent *event,
                         const std::function<void(QInputMethodEvent *event)> &deliver);

// The key rules of an input control, and the raising of its KeyDown and KeyPress signals.
class KeyEventSource
{
public:
    void setKeyRules(KeyRules rules) { m_rules = rules; }
    KeyRules keyRules() const { return m_rules; }

protected:
    // Raises control's KeyDown and KeyPress around deliver, the control's own key handling.
    template<class Control>
    void raiseKeyEvents(Control *control, QKeyEvent *event, std::function<void(QKeyEvent *)> deliver)
    {
        dispatchKey(control, event, m_rules,
                    {[control](int &keyCode, int shift) { Q_EMIT control->KeyDown(keyCode, shift); },
                     [control](int &keyAscii) { Q_EMIT control->KeyPress(keyAscii); }, std::move(deliver)});
    }

private:
    KeyRules m_rules;
};

} // namespace ui

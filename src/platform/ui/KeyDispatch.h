// The key events of an input control, in order: KeyDown, then for a typing key the key rules and
// KeyPress, then the control's own action with the key as the handlers left it.
#pragma once

#include "platform/ui/KeyRules.h"

#include <QObject>
#include <functional>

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

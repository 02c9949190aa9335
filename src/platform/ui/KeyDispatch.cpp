// The key events of an input control.
#include "platform/ui/KeyDispatch.h"

#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>
#include <QWidget>

namespace ui {

void dispatchKey(QWidget *control, QKeyEvent *event, KeyRules rules, const KeyHandlers &handlers)
{
    int keyCode = keyCodeOf(event);
    if (keyCode != 0) {
        handlers.keyDown(keyCode, shiftOf(event->modifiers()));
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    const int typed = keyAsciiOf(event);
    if (typed == 0) {
        handlers.deliver(event);
        return;
    }
    int keyAscii = applyKeyRules(rules, typed);
    if (keyAscii != 0) {
        handlers.keyPress(keyAscii);
    }
    if (keyAscii == vbKeyReturn && rules.testFlag(KeyRule::EnterNext)) {
        focusNextField(control);
        keyAscii = 0;
    }
    if (keyAscii == 0) {
        event->accept();
        return;
    }
    if (keyAscii == typed) {
        handlers.deliver(event);
        return;
    }
    const auto substitute = keyEventForAscii(keyAscii);
    handlers.deliver(substitute.get());
    event->setAccepted(substitute->isAccepted());
}

} // namespace ui

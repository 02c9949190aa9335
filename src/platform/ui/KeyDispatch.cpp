// The key events of an input control.
#include "platform/ui/KeyDispatch.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/PasteCheck.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

bool isMultiLine(const QWidget *control)
{
    return qobject_cast<const QPlainTextEdit *>(control) != nullptr;
}

// A key that would type a control character (C0 or DEL) into the text: not one of the editing keys
// (Enter, Backspace, Esc, Tab, Delete), nor a shortcut held with Ctrl, Alt or Meta.
bool typesControlCharacter(const QWidget *control, const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    return holdsControlCharacter(event->text(), isMultiLine(control));
}

// The line edit text goes into: the control itself, or a combo box's edit box.
QLineEdit *lineEditOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        return edit;
    }
    auto *combo = qobject_cast<QComboBox *>(control);
    return combo ? combo->lineEdit() : nullptr;
}

} // namespace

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
    if (typesControlCharacter(control, event)) {
        refuseTypedControlCharacter(control);
        event->accept();
        return;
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
        // Esc in a floating cell editor leaves the cell; it never goes on to close the window.
        if (typed == vbKeyEscape && isCellEditor(control)) {
            event->accept();
        }
        return;
    }
    const auto substitute = keyEventForAscii(keyAscii);
    handlers.deliver(substitute.get());
    event->setAccepted(substitute->isAccepted());
}

void dispatchInputMethod(QWidget *control, QInputMethodEvent *event,
                         const std::function<void(QInputMethodEvent *event)> &deliver)
{
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        deliver(event);
        return;
    }
    // A commit holding a control character is refused whole; the composition ends with nothing typed.
    if (holdsControlCharacter(committed, isMultiLine(control))) {
        QInputMethodEvent ended;
        deliver(&ended);
        refuseTypedControlCharacter(control);
        event->accept();
        return;
    }
    // A commit of several characters counts as a paste: one that would leave a line edit beyond its
    // maximum length is refused whole (a single character stops at the limit, as a key does).
    if (QLineEdit *edit = lineEditOf(control); edit && committed.toUcs4().size() > 1) {
        // The text the commit replaces beside the caret goes.
        const qsizetype length = withInserted(*edit, committed).size() - event->replacementLength();
        if (!fitsMaxLength(control, *edit, length)) {
            QInputMethodEvent ended;
            deliver(&ended);
            event->accept();
            return;
        }
    }
    // The composition ends and the text the commit replaces goes before the committed characters
    // are typed; a composition begun after them is shown after them.
    QInputMethodEvent before;
    before.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    deliver(&before);
    // A key handler may close the control's window.
    const QPointer<QWidget> alive(control);
    for (qsizetype at = 0; alive && at < committed.size();) {
        const QChar c = committed.at(at);
        const bool pair = c.isHighSurrogate() && at + 1 < committed.size() && committed.at(at + 1).isLowSurrogate();
        if (pair) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, committed.mid(at, 2));
            QCoreApplication::sendEvent(control, &key);
        } else if (c.unicode() >= vbKeySpace && c.unicode() != 0x7f) {
            QCoreApplication::sendEvent(control, keyEventForAscii(c.unicode()).get());
        }
        at += pair ? 2 : 1;
    }
    if (alive && !event->preeditString().isEmpty()) {
        QInputMethodEvent after(event->preeditString(), event->attributes());
        deliver(&after);
    }
    event->accept();
}

} // namespace ui

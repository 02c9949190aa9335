// Key preview for windows, and push buttons that never act on Enter unless a handler says so.
#include "platform/ui/FormEventHook.h"

#include "platform/ui/CellEditorHost.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

namespace ui {

void FormEventHook::ensureInstalled()
{
    static FormEventHook *hook = nullptr;
    if (!hook && qApp) {
        hook = new FormEventHook(qApp);
        qApp->installEventFilter(hook);
    }
}

bool FormEventHook::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType()) {
        return false;
    }
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Polish) {
        if (auto *button = qobject_cast<QPushButton *>(widget); button && qobject_cast<Form *>(button->window())) {
            button->setAutoDefault(false);
        }
        return false;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (!commitBeforeButton(button, event)) {
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && isAltChord(static_cast<QKeyEvent *>(event))
        && qobject_cast<Form *>(widget->window())) {
        // A mnemonic of the window would have taken it before it came here as a key.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && !m_delivering.contains(event)) {
        return previewKey(widget, event);
    }
    return false;
}

// Alt with a character key, without Ctrl (AltGr on some systems) or Meta: a mnemonic, never text.
bool FormEventHook::isAltChord(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (!modifiers.testFlag(Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
        return false;
    }
    const QString text = key->text();
    const bool typing = !text.isEmpty() && text.at(0).isPrint();
    const bool characterKey = key->key() >= Qt::Key_Space && key->key() <= Qt::Key_AsciiTilde;
    return typing || characterKey;
}

// A button acts on the mouse release over it, on the release of Space while it is down, and on its
// mnemonic (Alt and its underlined letter). Each of these first commits the window's open cell
// editor and checks its date boxes, so the button never reads a cell whose entry is still being typed
// nor a date box's last good date under a date that does not exist; a refused entry keeps the editor
// open (the date box keeps what was typed) and the button does not act.
bool FormEventHook::commitBeforeButton(QAbstractButton *button, QEvent *event)
{
    bool acts = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        acts = mouse->button() == Qt::LeftButton && button->isDown()
            && button->rect().contains(mouse->position().toPoint());
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        acts
            = (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && !key->isAutoRepeat() && button->isDown();
        break;
    }
    case QEvent::Shortcut:
        acts = true;
        break;
    default:
        break;
    }
    if (!acts || !button->isEnabled() || !commitsCellEditor(button)) {
        return true;
    }
    auto *form = qobject_cast<Form *>(button->window());
    if (!form || !form->isLoaded()) {
        return true;
    }
    const bool wasDown = button->isDown();
    bool committed = false; // stays false when the commit fails
    runHandler(form, [form, &committed] {
        committed = CellEditorHost::commitOpenEditors(form) && DatePicker::checkDates(form);
    });
    if (!committed || !button->isEnabled() || !form->isLoaded()) {
        button->setDown(false);
        event->accept();
        return false;
    }
    // The commit may have given the focus to the next cell's editor, which lifts a pressed button.
    button->setDown(wasDown);
    return true;
}

bool FormEventHook::previewKey(QWidget *receiver, QEvent *event)
{
    auto *form = qobject_cast<Form *>(receiver->window());
    if (!form || !form->keyPreview() || !form->isLoaded()) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    int keyAscii = 0;
    if (!form->previewKey(key, keyAscii) || !form->isLoaded()) {
        event->accept();
        return true;
    }
    // The key goes on as a copy, so its propagation from the receiver to its parents is told apart
    // from a new key; a changed character travels as the key that types it. The original stops here.
    std::unique_ptr<QKeyEvent> delivered(keyAscii == keyAsciiOf(key) ? key->clone()
                                                                     : keyEventForAscii(keyAscii).release());
    m_delivering.append(delivered.get());
    QCoreApplication::sendEvent(receiver, delivered.get());
    m_delivering.removeOne(delivered.get());
    event->accept(); // the copy has already travelled up to the window
    return true;
}

} // namespace ui

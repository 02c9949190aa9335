// Key preview for windows, and push buttons that never act on Enter unless a handler says so.
#include "platform/ui/FormEventHook.h"

#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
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
    if (event->type() == QEvent::KeyPress && !m_delivering.contains(event)) {
        return previewKey(widget, event);
    }
    return false;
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

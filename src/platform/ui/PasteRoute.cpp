// Routing pastes, middle-button pastes, context-menu pastes and drops of a line edit to one function.
#include "platform/ui/PasteRoute.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace ui {

void PasteRoute::install(QLineEdit *edit, Insert insert, QWidget *keySource)
{
    // The route's parent is the edit, so it is deleted with the edit. The same filter object also
    // watches keySource.
    auto *route = new PasteRoute(edit, std::move(insert));
    edit->installEventFilter(route);
    if (keySource && keySource != edit) {
        keySource->installEventFilter(route);
    }
}

PasteRoute::PasteRoute(QLineEdit *edit, Insert insert)
    : QObject(edit)
    , m_edit(edit)
    , m_insert(std::move(insert))
{ }

bool PasteRoute::eventFilter(QObject *watched, QEvent *event)
{
    // Worked out for every event, so a read-only or disabled edit still has its pastes swallowed
    // but inserts nothing.
    const bool editable = !m_edit->isReadOnly() && m_edit->isEnabled();
    switch (event->type()) {
    case QEvent::KeyPress:
        // The paste key is always consumed, so the edit's own paste never runs, even when nothing
        // is inserted.
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            if (editable) {
                m_insert(QGuiApplication::clipboard()->text());
            }
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_edit && mouse->button() == Qt::MiddleButton) {
            // Only on platforms with a selection clipboard. The release is consumed either way.
            if (editable && QGuiApplication::clipboard()->supportsSelection()) {
                // Clearing the selection first means the text goes in at the clicked position
                // instead of replacing the old selection.
                m_edit->deselect();
                m_edit->setCursorPosition(m_edit->cursorPositionAt(mouse->position().toPoint()));
                m_insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
            }
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        if (watched == m_edit) {
            // The edit's own menu is replaced, so its Paste also goes through m_insert.
            showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // A drop whose source is the edit itself falls through to the base handling, so moving
        // text inside the edit still works.
        if (watched == m_edit && drop->source() != m_edit && drop->mimeData()->hasText()) {
            if (editable) {
                m_edit->deselect();
                m_edit->setCursorPosition(m_edit->cursorPositionAt(drop->position().toPoint()));
                m_insert(drop->mimeData()->text());
                // An accepted drop happens only when the text was inserted. A drop on a read-only
                // edit is consumed but not accepted.
                drop->acceptProposedAction();
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Unhandled events are passed through; the base filter does not stop them.
    return QObject::eventFilter(watched, event);
}

void PasteRoute::showContextMenu(const QPoint &globalPos)
{
    QMenu *menu = m_edit->createStandardContextMenu();
    // The menu's Paste is the action connected to the edit's paste(); it is connected here instead.
    for (QAction *action : menu->actions()) {
        // The Paste action is recognised by whichever kind of connection to paste() can be
        // removed, function-pointer or string-based.
        const bool paste = QObject::disconnect(action, &QAction::triggered, m_edit, &QLineEdit::paste)
            || QObject::disconnect(action, SIGNAL(triggered()), m_edit, SLOT(paste()));
        if (paste) {
            action->setObjectName(QStringLiteral("edit-paste"));
            // The edit is the context, so this connection ends if the edit is destroyed.
            connect(action, &QAction::triggered, m_edit, [this] { m_insert(QGuiApplication::clipboard()->text()); });
        }
    }
    // popup() does not block, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

} // namespace ui

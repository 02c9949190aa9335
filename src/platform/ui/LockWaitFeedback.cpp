// The lock-wait feedback window.
#include "platform/ui/LockWaitFeedback.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace ui {

namespace {

// While the wait pumps events, the waiting window is served and every window repaints, but no timer
// (a poll) or other window's input may start database work on the connection that is waiting; a
// held-back timer fires at its next interval.
class WaitFilter : public QObject
{
public:
    explicit WaitFilter(QDialog *window)
        : m_window(window)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Close:
            return !belongsToWindow(watched);
        default:
            return false;
        }
    }

private:
    // Input reaches a window first through its QWindow, which is no child of the dialog: the
    // dialog's own QWindow is the window's too, or no click or key would ever reach Cancel. Esc may
    // have closed (and so deleted) the window meanwhile.
    bool belongsToWindow(QObject *object) const
    {
        if (!m_window) {
            return false;
        }
        if (object && object == static_cast<QObject *>(m_window->windowHandle())) {
            return true;
        }
        for (; object; object = object->parent()) {
            if (object == m_window) {
                return true;
            }
        }
        return false;
    }

    QPointer<QDialog> m_window;
};

} // namespace

const QString &LockWaitFeedback::text()
{
    static const QString text = QStringLiteral("Waiting for another workstation to finish saving…");
    return text;
}

LockWaitFeedback &LockWaitFeedback::production()
{
    static LockWaitFeedback feedback;
    return feedback;
}

bool LockWaitFeedback::waiting(int waitedMs)
{
    if (waitedMs >= GiveUpMs || m_cancelled) {
        return false;
    }
    if (waitedMs < ShowAfterMs || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        return true;
    }
    if (!m_window) {
        m_window
            = new QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(QApplication::applicationDisplayName());
        m_window->setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(m_window);
        layout->addWidget(new QLabel(text(), m_window));
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), m_window);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        // Space or Enter presses Cancel from the moment the window shows, before it is activated.
        cancel->setDefault(true);
        cancel->setFocus();
        QObject::connect(cancel, &QPushButton::clicked, m_window, [this] { m_cancelled = true; });
        // Esc (or any other way the window goes before the wait ends) cancels as Cancel does.
        QObject::connect(m_window, &QDialog::finished, m_window, [this] { m_cancelled = true; });
        m_window->show();
    }
    WaitFilter filter(m_window);
    qApp->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&filter);
    return !m_cancelled;
}

int LockWaitFeedback::askAgainAfterMs(int waitedMs) const
{
    if (m_window || waitedMs >= ShowAfterMs) {
        return db::LockWaitObserver::askAgainAfterMs(waitedMs);
    }
    return ShowAfterMs - waitedMs;
}

void LockWaitFeedback::ended()
{
    if (QDialog *window = m_window) {
        m_window = nullptr;
        window->close();
    }
    m_cancelled = false;
}

} // namespace ui

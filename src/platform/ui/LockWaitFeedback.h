// While a statement waits for another workstation's lock: after a short wait a small window says so
// with Cancel, the program's windows still repainting; the wait gives up after a generous limit.
#pragma once

#include "platform/db/LockWait.h"

#include <QPointer>

class QDialog;

namespace ui {

class LockWaitFeedback : public db::LockWaitObserver
{
public:
    static constexpr int ShowAfterMs = 700;
    static constexpr int GiveUpMs = 60000;
    static const QString &text();

    // The one the program installs (db::LockWaitObserver::install) when it starts.
    static LockWaitFeedback &production();

    bool waiting(int waitedMs) override;
    // Nothing is done before the window is due, nor at all without a window system, until the limit;
    // the shown window is served ten times a second.
    int nextCallInMs(int waitedMs) const override;
    // Cancel, Esc or the window closed: the user's own giving up.
    bool cancelledByUser() const override { return m_cancelled; }
    void ended() override;

    // The waiting window while it is shown, else null.
    QDialog *window() const { return m_window; }

private:
    QPointer<QDialog> m_window;
    bool m_cancelled = false;
};

} // namespace ui

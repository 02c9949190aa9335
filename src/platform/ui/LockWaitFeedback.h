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
    void ended() override;
    // Until the window shows there is nothing to serve: asked again when it is due.
    int askAgainAfterMs(int waitedMs) const override;

    // The waiting window while it is shown, else null.
    QDialog *window() const { return m_window; }

private:
    QPointer<QDialog> m_window;
    bool m_cancelled = false;
};

} // namespace ui

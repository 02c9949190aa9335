// The main window's timers and what they run: the polls of pending ward requests and discharge
// notices (every 30 seconds) and of prepaid requests (every 50), the deposit check (every 30), and the pending
// alert's 250 ms flash and 150 ms ticker. A failing poll is reported once until it succeeds again;
// what the polls find goes to the window through its Display.
#pragma once

#include "app/PendingAlert.h"
#include "app/PollFailures.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QTimer;

namespace db {
class Connection;
}
namespace ui {
class Form;
}

class PollScheduler : public QObject
{
    Q_OBJECT

public:
    // The timers, by the names the window gives them.
    enum class Timer {
        PendingRequests, // tmrChkPendingRequests: the pending ward-request poll
        DischargeNotices, // tmrGetDischargeNotice
        PrepaidRequests, // tmrPrepaid
        CheckDeposit, // tmrCheckDeposit
        PendingFlash, // tmrPending: the alert button's flash
        PendingButton, // tmrPendingButton (runs nothing)
        PendingTicker, // Timer1: the alert text typed a character at a time
        PendingCaption, // tmrPendingCaption (runs nothing)
    };

    // What the window shows of the polls.
    struct Display
    {
        std::function<void(bool on)> pendingShown; // the alert button and its ticker shown or hidden
        std::function<void(quint32 color)> pendingFlash; // the alert button's colour (&HBBGGRR)
        std::function<void(const QString &caption)> pendingTicker;
        // Runs the flash and ticker steps that fall due at the same moment, so that the window sends
        // their repaints together (unset: they simply run).
        std::function<void(const std::function<void()> &steps)> pendingTogether;
        std::function<void(bool waiting)> prepaidShown;
        std::function<void()> dischargeNoticesWaiting;
        std::function<void(bool waiting)> depositsShown; // the deposit alert button
    };

    // Creates the timers under `parent` with their design intervals (the three polls running); their
    // work runs guarded as handlers of `form`.
    PollScheduler(ui::Form *form, QObject *parent, Display display);

    QTimer *timer(Timer which) const;

    // Starts a session's polling on a connection and revenue id: the alerts' animation and the
    // report of failures begin afresh.
    void begin(std::shared_ptr<db::Connection> connection, const QString &revenueId);

    // What each timer runs.
    void pollPendingRequests();
    void pollDischargeNotices();
    void pollPrepaidRequests();
    void checkDeposit();
    void flashPending();
    void tickPending();

    // The pending alert on (the flash and the ticker running) or off.
    void showPending(bool on);
    // The flash stops while the ward-request list decides the alert again.
    void suspendPending();

private:
    db::Connection &connection() const;
    // One of the alert's two animation steps, and with it the other one's when that is due now too:
    // the other timer then counts its interval again from here instead of firing a moment later.
    void animatePending(Timer fired);
    void stepPending(Timer animation);

    Display m_display;
    std::vector<QPointer<QTimer>> m_timers;
    std::shared_ptr<db::Connection> m_connection;
    QString m_revenueId;
    PendingAlert m_pending;
    PollFailures m_failures;
};

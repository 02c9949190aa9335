// The main window's timers and what they run.
#include "app/PollScheduler.h"

#include "app/AlertPolls.h"
#include "platform/db/Connection.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

#include <QTimer>
#include <stdexcept>

PollScheduler::PollScheduler(ui::Form *form, QObject *parent, Display display)
    : QObject(parent)
    , m_display(std::move(display))
{
    struct Design
    {
        Timer which;
        int interval;
        bool running;
        void (PollScheduler::*work)();
    };
    // Rows follow the Timer enum because timer() indexes m_timers by the enum value. PendingButton
    // and PendingCaption get no work, and CheckDeposit and the animations start stopped.
    const Design designs[] = {
        {Timer::PendingRequests, 30000, true, &PollScheduler::pollPendingRequests},
        {Timer::DischargeNotices, 30000, true, &PollScheduler::pollDischargeNotices},
        {Timer::PrepaidRequests, 50000, true, &PollScheduler::pollPrepaidRequests},
        {Timer::CheckDeposit, 30000, false, &PollScheduler::checkDeposit},
        {Timer::PendingFlash, 250, false, &PollScheduler::flashPending},
        {Timer::PendingButton, 250, false, nullptr},
        {Timer::PendingTicker, 150, false, &PollScheduler::tickPending},
        {Timer::PendingCaption, 150, false, nullptr},
    };
    for (const Design &design : designs) {
        // The timers belong to parent, not to the scheduler; the connection below uses the
        // scheduler as its context, so a timer outliving it calls nothing.
        auto *timer = new QTimer(parent);
        timer->setInterval(design.interval);
        if (design.work) {
            connect(timer, &QTimer::timeout, this, ui::guarded(form, [this, work = design.work] { (this->*work)(); }));
        }
        if (design.running) {
            timer->start();
        }
        m_timers.push_back(timer);
    }
}

QTimer *PollScheduler::timer(Timer which) const
{
    // at() throws for a value outside the eight timers made.
    return m_timers.at(std::size_t(which));
}

void PollScheduler::begin(std::shared_ptr<db::Connection> connection, const QString &revenueId)
{
    m_connection = std::move(connection);
    m_revenueId = revenueId;
    m_pending = PendingAlert();
    m_failures = PollFailures();
}

db::Connection &PollScheduler::connection() const
{
    if (!m_connection) {
        // Thrown inside a poll's work, so PollFailures::run catches it as a std::exception and
        // reports a failure.
        throw std::logic_error("The polls have no database connection.");
    }
    return *m_connection;
}

void PollScheduler::pollPendingRequests()
{
    // If the query throws, showPending is not called and the alert keeps its state.
    m_failures.run(PollFailures::Poll::PendingRequests,
                   [this] { showPending(AlertPolls::pendingWardRequests(connection())); });
}

void PollScheduler::pollDischargeNotices()
{
    m_failures.run(PollFailures::Poll::DischargeNotices, [this] {
        if (AlertPolls::dischargeNoticesWaiting(connection())) {
            m_display.dischargeNoticesWaiting();
        }
    });
}

void PollScheduler::pollPrepaidRequests()
{
    QTimer *prepaid = timer(Timer::PrepaidRequests);
    // It is stopped while the poll runs, because a failure message runs an event loop in which the
    // timer could fire again; starting it afterwards counts the 50 seconds from the end of this
    // poll.
    prepaid->stop();
    m_failures.run(PollFailures::Poll::PrepaidRequests,
                   [this] { m_display.prepaidShown(AlertPolls::prepaidRequests(connection(), m_revenueId)); });
    // Also after a failure, so the alert comes back once the database answers again.
    prepaid->start();
}

// The deposit alert button shows while open deposits exist: it is the way into their list.
void PollScheduler::checkDeposit()
{
    m_failures.run(PollFailures::Poll::Deposits,
                   [this] { m_display.depositsShown(AlertPolls::patientDeposits(connection())); });
}

void PollScheduler::flashPending()
{
    animatePending(Timer::PendingFlash);
}

void PollScheduler::tickPending()
{
    animatePending(Timer::PendingTicker);
}

// The 250 ms flash and the 150 ms ticker fall due together every 750 ms.
void PollScheduler::animatePending(Timer fired)
{
    const Timer partner = fired == Timer::PendingFlash ? Timer::PendingTicker : Timer::PendingFlash;
    QTimer *other = timer(partner);
    // The fired animation steps alone when its partner is stopped, not yet due or no
    // pendingTogether is set. At 750 ms both timers are due: the first to fire steps both in one
    // group and restarts its partner, so the partner's next interval counts from now.
    if (!other->isActive() || other->remainingTime() > 0 || !m_display.pendingTogether) {
        stepPending(fired);
        return;
    }
    m_display.pendingTogether([this, fired, partner, other] {
        stepPending(fired);
        other->start();
        stepPending(partner);
    });
}

void PollScheduler::stepPending(Timer animation)
{
    if (animation == Timer::PendingFlash) {
        m_display.pendingFlash(m_pending.nextFlashColor());
    } else if (const std::optional<QString> caption = m_pending.nextTickerCaption()) {
        m_display.pendingTicker(*caption);
    }
}

void PollScheduler::showPending(bool on)
{
    // start() on a running animation restarts its interval; off stops both before the controls
    // hide.
    for (Timer animation : {Timer::PendingFlash, Timer::PendingTicker}) {
        if (on) {
            timer(animation)->start();
        } else {
            timer(animation)->stop();
        }
    }
    m_display.pendingShown(on);
}

void PollScheduler::suspendPending()
{
    // The ticker keeps running, and the button keeps whichever colour it last flashed.
    timer(Timer::PendingFlash)->stop();
}

// Poll failures reported once per spell of failing.
#include "app/PollFailures.h"

#include "platform/ui/MessageBox.h"

#include <QDebug>
#include <QStringList>
#include <exception>

namespace {

constexpr PollFailures::Poll AllPolls[] {PollFailures::Poll::PendingRequests, PollFailures::Poll::DischargeNotices,
                                         PollFailures::Poll::PrepaidRequests, PollFailures::Poll::Deposits};

// What a check looks for, as the user is told it.
const char *pollName(PollFailures::Poll poll)
{
    switch (poll) {
    case PollFailures::Poll::PendingRequests:
        return "ward requests";
    case PollFailures::Poll::DischargeNotices:
        return "discharge notices";
    case PollFailures::Poll::PrepaidRequests:
        return "prepaid requests";
    case PollFailures::Poll::Deposits:
        return "deposits";
    }
    return "";
}

} // namespace

// Every check is named: they all read the same database, so a spell that fails one fails them all.
QString PollFailures::message()
{
    QStringList checks;
    for (const Poll poll : AllPolls) {
        checks << QLatin1String(pollName(poll));
    }
    return QStringLiteral("The program could not check the hospital database for waiting work (%1). Nothing you "
                          "entered is affected. It keeps checking by itself and shows the alerts again once the "
                          "database answers; if this message comes back often, ask the administrator whether the "
                          "database server is running.")
        .arg(checks.join(QStringLiteral(", ")));
}

bool PollFailures::run(Poll poll, const std::function<void()> &work)
{
    bool &reported = m_reported[std::size_t(poll)];
    try {
        work();
        reported = false;
        m_spellReported = false;
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("The check for %1 failed: %2")
                                    .arg(QLatin1String(pollName(poll)), QString::fromUtf8(e.what()));
    }
    if (!reported && !m_spellReported) {
        // Marked before the message shows: the timers keep firing while it is open.
        reported = true;
        m_spellReported = true;
        ui::message(message(), ui::Buttons::OK, ui::Icon::Critical);
    }
    return false;
}

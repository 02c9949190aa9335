// Poll failures reported once per spell of failing.
#include "app/PollFailures.h"

#include "platform/ui/MessageBox.h"

#include <exception>

bool PollFailures::run(Poll poll, const std::function<void()> &work)
{
    bool &reported = m_reported[std::size_t(poll)];
    QString failure;
    try {
        work();
        reported = false;
        return true;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!reported) {
        // Marked before the message shows: the timers keep firing while it is open.
        reported = true;
        ui::message(failure, ui::Buttons::OK, ui::Icon::Critical);
    }
    return false;
}

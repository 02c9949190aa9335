// How the main window's polls report a failure: once, and again only after that poll has succeeded in between.
#pragma once

#include <array>
#include <functional>

class PollFailures
{
public:
    enum class Poll { PendingRequests, DischargeNotices, PrepaidRequests, Deposits };

    // Runs one poll. A failure's text is shown (critical, OK) unless this poll's last failure was
    // already shown and no run of it has succeeded since. Answers whether the poll succeeded.
    bool run(Poll poll, const std::function<void()> &work);

private:
    std::array<bool, 4> m_reported {};
};

// How the main window's polls report a failure: one message for a spell in which the database does not
// answer, however many polls fail in it, worded for a check running in the background.
#pragma once

#include <QString>
#include <array>
#include <functional>

class PollFailures
{
public:
    enum class Poll { PendingRequests, DischargeNotices, PrepaidRequests, Deposits };

    // Runs one poll. A failure is written to the error output and shown (critical, OK) unless a
    // failure was already shown and no poll has succeeded since, or this poll's own last failure was
    // shown and it has not succeeded since. Answers whether the poll succeeded.
    bool run(Poll poll, const std::function<void()> &work);

    // What the user is told when the polls fail.
    static QString message();

private:
    std::array<bool, 4> m_reported {};
    bool m_spellReported = false;
};

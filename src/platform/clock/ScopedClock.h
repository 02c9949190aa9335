// Installs a workstation clock for the lifetime of a scope and restores the previous one after it.
#pragma once

#include "platform/clock/Clock.h"

namespace platform {

class ScopedClock
{
public:
    explicit ScopedClock(Clock &clock)
        : m_previous(detail::installedClock())
    {
        setWorkstationClock(&clock);
    }
    ~ScopedClock() { setWorkstationClock(m_previous); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    Clock *m_previous;
};

} // namespace platform

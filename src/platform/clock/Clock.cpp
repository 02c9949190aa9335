// The workstation clock and its system implementation.
#include "platform/clock/Clock.h"

namespace platform {

namespace {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock s_systemClock;
Clock *s_installed = nullptr;

} // namespace

Clock::~Clock() = default;

Clock &workstationClock()
{
    // An installed clock wins; otherwise the system clock is used.
    return s_installed ? *s_installed : s_systemClock;
}

void setWorkstationClock(Clock *clock)
{
    s_installed = clock;
}

QDateTime now()
{
    return workstationClock().now();
}

QDate today()
{
    return now().date();
}

FixedClock::FixedClock(const QDateTime &when)
    : m_now(when)
{
}

ScopedClock::ScopedClock(Clock &clock)
    : m_previous(s_installed)
{
    // The clock that was installed before is kept, so nested scopes hand it back in reverse order
    // as they end.
    s_installed = &clock;
}

ScopedClock::~ScopedClock()
{
    s_installed = m_previous;
}

} // namespace platform

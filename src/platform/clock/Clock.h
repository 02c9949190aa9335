// The workstation clock: "today" and "now" as this machine sees them, replaceable by a test.
#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// A source of the workstation's current date and time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

namespace detail {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

inline Clock *&installedClock()
{
    static Clock *installed = nullptr;
    return installed;
}

} // namespace detail

// The clock every "today" and "now" of the program reads: the system clock unless one was installed.
inline Clock &workstationClock()
{
    static detail::SystemClock system;
    Clock *installed = detail::installedClock();
    return installed ? *installed : system;
}

// Installs a clock (not owned); nullptr restores the system clock.
inline void setWorkstationClock(Clock *clock)
{
    detail::installedClock() = clock;
}

inline QDateTime now()
{
    return workstationClock().now();
}

inline QDate today()
{
    return now().date();
}

} // namespace platform

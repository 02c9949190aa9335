// The workstation clock: "today" and "now" as this machine sees them, replaceable by a test.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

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

// Without TZ the C library looks at /etc/localtime again for every local time it converts (once per
// date of every row read); naming the file lets it keep the zone it read. Nothing changes where TZ
// is set. Called at start, before any other thread runs.
inline void keepLocalTimeZone()
{
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
    }
}

} // namespace platform

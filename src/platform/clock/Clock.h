// The workstation clock: "today" and "now" as this machine sees them, replaceable by a test.
#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// A source of the workstation's current date and time.
class Clock
{
public:
    virtual ~Clock();
    virtual QDateTime now() const = 0;
};

// The clock every "today" and "now" of the program reads: the system clock unless one was installed.
Clock &workstationClock();
// Installs a clock (not owned); nullptr restores the system clock.
void setWorkstationClock(Clock *clock);

// Shorthands for workstationClock().now() and its date.
QDateTime now();
QDate today();

// A clock that stands still until it is set or advanced; tests install one.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &when = QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)));
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &when) { m_now = when; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

// Installs a clock for the lifetime of the scope and restores the previous one after it.
class ScopedClock
{
public:
    explicit ScopedClock(Clock &clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    Clock *m_previous;
};

} // namespace platform

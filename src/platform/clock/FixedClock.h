// A workstation clock that stands still until it is set or advanced; tests install one.
#pragma once

#include "platform/clock/Clock.h"

namespace platform {

class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &when = QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)))
        : m_now(when)
    { }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &when) { m_now = when; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

} // namespace platform

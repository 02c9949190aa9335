// The stand-in server's clock: machine time or a fixed time set by a test.
#include "hospitaldb/ServerClock.h"

#include <QTime>
#include <atomic>
#include <mutex>

namespace hospitaldb {

namespace {

// The mutex guards s_fixed; s_generation is atomic so generation() can be read without taking the
// lock, and it is bumped while the lock is held.
std::mutex s_mutex;
QDateTime s_fixed;
std::atomic<int> s_generation {0};

} // namespace

QDateTime ServerClock::now()
{
    std::lock_guard lock(s_mutex);
    if (s_fixed.isValid()) {
        return s_fixed;
    }
    QDateTime now = QDateTime::currentDateTime();
    // Milliseconds are dropped so machine time is whole seconds, like a fixed time: 10:15:30.742
    // becomes 10:15:30.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

void ServerClock::setFixed(const QDateTime &when)
{
    std::lock_guard lock(s_mutex);
    s_fixed = when;
    ++s_generation;
}

void ServerClock::useMachineTime()
{
    std::lock_guard lock(s_mutex);
    s_fixed = QDateTime();
    ++s_generation;
}

int ServerClock::generation()
{
    return s_generation;
}

bool ServerClock::isFixed()
{
    std::lock_guard lock(s_mutex);
    return s_fixed.isValid();
}

} // namespace hospitaldb

// The observer of lock waits.
#include "platform/db/LockWait.h"

#include "hospitaldb/ServerSession.h"

#include <utility>

namespace db {

namespace {

// The single observer for the whole process: null until install() is called, and not owned here,
// so whoever installs it must keep it alive.
LockWaitObserver *s_observer = nullptr;

} // namespace

int LockWaitObserver::askAgainAfterMs(int) const
{
    return hospitaldb::ServerSession::LockWaitAskMs;
}

LockWaitObserver *LockWaitObserver::current()
{
    return s_observer;
}

LockWaitObserver *LockWaitObserver::install(LockWaitObserver *observer)
{
    // Swaps in the new observer and returns the previous one, so a caller can restore it later.
    return std::exchange(s_observer, observer);
}

} // namespace db

// The observer of lock waits.
#include "platform/db/LockWait.h"

#include <utility>

namespace db {

namespace {

LockWaitObserver *s_observer = nullptr;

} // namespace

LockWaitObserver *LockWaitObserver::current()
{
    return s_observer;
}

LockWaitObserver *LockWaitObserver::install(LockWaitObserver *observer)
{
    return std::exchange(s_observer, observer);
}

} // namespace db

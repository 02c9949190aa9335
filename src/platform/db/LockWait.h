// What the program does while a statement waits for another workstation's lock: the window layer
// shows that it waits and lets the user give up; without an observer a statement waits up to
// hospitaldb::ServerSession::LockWaitMs.
#pragma once

namespace db {

class LockWaitObserver
{
public:
    virtual ~LockWaitObserver() = default;
    // Called every few milliseconds while a statement waits for a lock, with the time waited so far;
    // answering false gives up (the statement fails with a Busy DbError, nothing of it done).
    virtual bool waiting(int waitedMs) = 0;
    // The wait is over: the lock was granted, or the statement gave up.
    virtual void ended() = 0;
    // How long after `waitedMs` the observer wants to be asked again, where the engine can sleep
    // until the lock is let go: an observer that shows nothing yet needs no asking before it would.
    virtual int askAgainAfterMs(int waitedMs) const;

    // The observer in use (null: none), and installing one (not owned; nullptr removes it). Answers
    // the one installed before.
    static LockWaitObserver *current();
    static LockWaitObserver *install(LockWaitObserver *observer);
};

} // namespace db

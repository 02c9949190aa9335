// What the program does while a statement waits for another workstation's lock: the window layer
// shows that it waits and lets the user give up; without an observer a statement waits up to
// hospitaldb::ServerSession::LockWaitMs.
#pragma once

namespace db {

class LockWaitObserver
{
public:
    virtual ~LockWaitObserver() = default;
    // Called now and then (see nextCallInMs) while a statement waits for a lock, with the time waited so far;
    // answering false gives up (the statement fails with a Busy DbError, nothing of it done). Only a real
    // wait is observed: a data folder's writers' queue knows it, and a server is asked before each call, so
    // a statement the server is working on, however long, is never observed.
    virtual bool waiting(int waitedMs) = 0;
    // How long after a call of waiting() (at `waitedMs`) the next may come: a waiting session sleeps (on
    // its server connection, or in a data folder's writers' queue) until the wait ends or that time comes. The first
    // call comes after a moment.
    virtual int nextCallInMs(int waitedMs) const
    {
        (void)waitedMs;
        return 100;
    }
    // After waiting() answered false: whether the user cancelled the wait (rather than its limit being
    // reached), so the failure says so.
    virtual bool cancelledByUser() const { return false; }
    // The wait is over: the lock was granted (on a server, also while the statement goes on working; a
    // later wait of it is observed afresh), or the statement gave up.
    virtual void ended() = 0;

    // The observer in use (null: none), and installing one (not owned; nullptr removes it). Answers
    // the one installed before.
    static LockWaitObserver *current();
    static LockWaitObserver *install(LockWaitObserver *observer);
};

} // namespace db

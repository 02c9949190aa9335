// A statement waiting for another workstation's lock on the server sleeps on its connection until the lock
// comes or its lock-wait handler is due again (at the handler's own pace), and is cancelled when the handler
// gives up, leaving nothing written. A statement the server is working on is no wait: it finishes.
#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerSession.h"
#include "support/TestDataFolder.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

using hospitaldb::ServerSession;

TEST(ServerLockWait, sleepsUntilTheLockComesOrTheHandlerIsDue)
{
    if (!TestDataFolder::onServer()) {
        GTEST_SKIP() << "a data folder's waits are its writer queue's";
    }
    TestDataFolder folder;
    const auto open = [&] {
        return ServerSession::open(hospitaldb::ServerAddress::fromText(folder.path()));
    };
    const QString advance = QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1");
    const int never = -1;
    const struct
    {
        const char *name;
        int releasedAfterMs; // when the holder rolls back
        ServerSession::LockWaitPace pace;
        int givesUpAtMs;
        int fewestCalls; // of the handler (a loaded machine may wake late and skip one)
        int mostCalls;
        bool written;
    } cases[] = {
        {"the lock comes long before the handler is due again", 700, [](int) { return 5000; }, 60000, 1, 1, true},
        {"a window served ten times a second, Cancel pressed", never, [](int) { return 100; }, 400, 2, 3, false},
        {"nothing to do before the limit", never, [](int waited) { return 900 - waited; }, 900, 2, 2, false},
    };
    for (const auto &c : cases) {
        const auto holder = open();
        holder->begin(true);
        holder->prepare(advance)->step();
        const auto waiter = open();
        int calls = 0;
        waiter->setLockWaitHandler(
            [&](int waitedMs) {
                ++calls;
                return waitedMs < c.givesUpAtMs;
            },
            c.pace);
        std::thread release([&] {
            if (c.releasedAfterMs != never) {
                QThread::msleep(c.releasedAfterMs);
                holder->rollback();
            }
        });
        QElapsedTimer clock;
        clock.start();
        bool written = false;
        waiter->begin(true);
        try {
            waiter->prepare(advance)->step();
            waiter->commit();
            written = true;
        } catch (const hospitaldb::EngineError &error) {
            EXPECT_EQ(error.errorClass(), hospitaldb::ErrorClass::Busy) << c.name;
            waiter->rollback();
        }
        const qint64 elapsed = clock.elapsed();
        release.join();
        if (c.releasedAfterMs == never) {
            holder->rollback();
            EXPECT_GE(elapsed, c.givesUpAtMs) << c.name;
        } else {
            EXPECT_LT(elapsed, c.releasedAfterMs + 1500) << c.name << ": woken by the lock, not a timer";
        }
        EXPECT_EQ(written, c.written) << c.name;
        EXPECT_GE(calls, c.fewestCalls) << c.name;
        EXPECT_LE(calls, c.mostCalls) << c.name;
        EXPECT_FALSE(waiter->inTransaction()) << c.name;
    }
}

// The server's own work for longer than the first question about a wait, inside a transaction that writes,
// with a handler that would give up at once: nothing waits for a lock, so the handler is never asked and
// the statement and its transaction finish.
TEST(ServerLockWait, aStatementTheServerWorksOnIsLeftToFinish)
{
    if (!TestDataFolder::onServer()) {
        GTEST_SKIP() << "a data folder's waits are its writer queue's";
    }
    TestDataFolder folder;
    const auto session = ServerSession::open(hospitaldb::ServerAddress::fromText(folder.path()));
    int calls = 0;
    session->setLockWaitHandler([&](int) {
        ++calls;
        return false;
    });
    session->begin(true);
    session->prepare(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1"))->step();
    const auto work = session->prepare(QStringLiteral("SELECT pg_sleep(0.6), 1"));
    ASSERT_TRUE(work->step());
    EXPECT_EQ(work->stored(1).toInt(), 1);
    work->reset();
    session->commit();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(session->inTransaction());
}

} // namespace

// Writers on one data folder take their turn in the order they arrive; a writer that gives up or is killed
// holds up nobody; a wait is measured in real time, so giving up after a time works as the user expects;
// a lock file that cannot be used leaves writing unordered but working.
#include "hospitaldb/WriterQueue.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerSession.h"
#include "support/TestDataFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <semaphore>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using hospitaldb::ServerSession;
using hospitaldb::WriterQueue;

std::unique_ptr<ServerSession> openSession(const QString &folder)
{
    return ServerSession::open(hospitaldb::ServerAddress::fromText(folder));
}

TEST(WriterQueue, writersTakeTheirTurnInArrivalOrder)
{
    TestDataFolder folder;
    const auto holder = openSession(folder.path());
    holder->begin(true);
    constexpr int Writers = 6;
    std::counting_semaphore<Writers> queued(0);
    std::mutex mutex;
    QList<int> order;
    std::vector<std::thread> writers;
    for (int i = 0; i < Writers; ++i) {
        writers.emplace_back([&, i] {
            const auto session = openSession(folder.path());
            bool first = true;
            session->setLockWaitHandler([&](int waitedMs) {
                if (std::exchange(first, false)) {
                    queued.release();
                }
                return waitedMs < 60000;
            });
            session->begin(true);
            {
                const std::lock_guard lock(mutex);
                order << i;
            }
            session->commit();
        });
        // Each arrives once the one before it waits.
        queued.acquire();
    }
    holder->commit();
    for (std::thread &writer : writers) {
        writer.join();
    }
    EXPECT_EQ(order, (QList<int> {0, 1, 2, 3, 4, 5}));
}

// A waiter sleeps until the writer ahead leaves: it asks whether to go on only now and then (a window's
// repaint, a Cancel), not to find out whether its turn has come, and is in as soon as the writer leaves.
TEST(WriterQueue, aWaiterSleepsUntilTheWriterAheadLeaves)
{
    QTemporaryDir folder;
    WriterQueue ahead(folder.path());
    ASSERT_TRUE(ahead.enter([] { return true; }));
    std::atomic<int> asks = 0;
    std::atomic<bool> in = false;
    std::thread waiter([&] {
        WriterQueue queue(folder.path());
        in = queue.enter([&] {
            ++asks;
            return true;
        });
    });
    constexpr int HeldMs = 600;
    QThread::msleep(HeldMs);
    EXPECT_FALSE(in);
    const int asksWhileHeld = asks;
    ahead.leave();
    waiter.join();
    EXPECT_TRUE(in);
    // Asking every millisecond or so would be hundreds of asks.
    EXPECT_GE(asksWhileHeld, 1);
    EXPECT_LE(asksWhileHeld, HeldMs / 10);
}

// The thread's voluntary context switches so far (each wake from a sleep is one), -1 when unknown.
qint64 wakesOf(pid_t thread)
{
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(thread));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:")) {
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return -1;
}

// The writer next in line looks often for a moment (a save passes its turn on quickly) and then waits
// asleep: behind a writer that keeps its turn, it wakes only for its asks, not a thousand times a second.
TEST(WriterQueue, aWriterNextInLineBehindALongTurnWaitsAsleep)
{
    QTemporaryDir folder;
    WriterQueue ahead(folder.path());
    ASSERT_TRUE(ahead.enter([] { return true; }));
    std::atomic<pid_t> waiterThread = 0;
    std::atomic<bool> in = false;
    std::thread waiter([&] {
        waiterThread = gettid();
        WriterQueue queue(folder.path());
        in = queue.enter([] { return true; }, [] { return 10000; });
    });
    QThread::msleep(1300);
    const qint64 wakesBefore = wakesOf(waiterThread);
    constexpr int WatchedMs = 800;
    QThread::msleep(WatchedMs);
    const qint64 wakes = wakesOf(waiterThread) - wakesBefore;
    EXPECT_FALSE(in);
    ahead.leave();
    waiter.join();
    EXPECT_TRUE(in);
    ASSERT_GE(wakesBefore, 0);
    // Looking every millisecond would be some 800 wakes.
    EXPECT_LE(wakes, WatchedMs / 20);
}

// A writer in another process, killed by the test: it enters the queue (waiting behind `ahead` when given)
// and tells the test through a pipe once it holds its turn, or once it waits.
class DoomedWriter
{
public:
    DoomedWriter(const QString &folder, bool waitsBehindAnother)
        : m_queue(folder)
    {
        EXPECT_EQ(pipe(m_pipe), 0);
        m_pid = fork();
        if (m_pid == 0) {
            m_queue.enter([this, waitsBehindAnother] {
                if (waitsBehindAnother) {
                    tellAndStay();
                }
                return true;
            });
            tellAndStay();
        }
        char told = 0;
        EXPECT_EQ(read(m_pipe[0], &told, 1), 1);
    }
    ~DoomedWriter()
    {
        kill();
        close(m_pipe[0]);
        close(m_pipe[1]);
    }
    DoomedWriter(const DoomedWriter &) = delete;
    DoomedWriter &operator=(const DoomedWriter &) = delete;

    void kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    [[noreturn]] void tellAndStay()
    {
        const char told = 1;
        [[maybe_unused]] const auto written = write(m_pipe[1], &told, 1);
        for (;;) {
            pause();
        }
    }

    WriterQueue m_queue;
    int m_pipe[2] = {-1, -1};
    pid_t m_pid = -1;
};

// Enters the queue, doing `step(n)` at the n-th look (from 1) while it waits; gives up after a few seconds.
bool enterWithSteps(WriterQueue &queue, int &looks, const std::function<void(int)> &step)
{
    QElapsedTimer clock;
    clock.start();
    return queue.enter([&] {
        step(++looks);
        return clock.elapsed() < 5000;
    });
}

TEST(WriterQueue, aWriterThatGivesUpOrIsKilledHoldsUpNobody)
{
    enum class Gone { KilledInItsTurn, KilledWhileWaiting, GaveUpWhileWaiting };
    for (const Gone gone : {Gone::KilledInItsTurn, Gone::KilledWhileWaiting, Gone::GaveUpWhileWaiting}) {
        SCOPED_TRACE(int(gone));
        QTemporaryDir folder;
        WriterQueue first(folder.path());
        std::unique_ptr<DoomedWriter> doomed;
        WriterQueue quitter(folder.path());
        if (gone == Gone::KilledInItsTurn) {
            doomed = std::make_unique<DoomedWriter>(folder.path(), false);
        } else {
            ASSERT_TRUE(first.enter([] { return true; }));
            if (gone == Gone::KilledWhileWaiting) {
                doomed = std::make_unique<DoomedWriter>(folder.path(), true);
            } else {
                // Its wait is given up at once (as a user's Cancel does); its ticket goes back.
                EXPECT_FALSE(quitter.enter([] { return false; }));
                EXPECT_FALSE(quitter.holdsTicket());
            }
        }

        // The next writer waits behind the gone one (and the first): once they are gone, it is in.
        WriterQueue next(folder.path());
        int looks = 0;
        EXPECT_TRUE(enterWithSteps(next, looks, [&](int look) {
            if (look == 1 && doomed) {
                doomed->kill();
            } else if (look == 2) {
                first.leave();
            }
        }));
        EXPECT_GE(looks, 1);
        EXPECT_TRUE(next.holdsTicket());
    }
}

// A writer stopped while it takes its ticket holds the counter (the lock file's first bytes): the next
// waits for it as for a writer ahead, may give up, and takes its ticket once the counter is free.
TEST(WriterQueue, aHeldTicketCounterIsWaitedForAndMayBeGivenUp)
{
    QTemporaryDir folder;
    WriterQueue queue(folder.path());
    ASSERT_TRUE(queue.enter([] { return true; }));
    queue.leave();
    const int counter = open(QFile::encodeName(QDir(folder.path()).filePath(WriterQueue::fileName())).constData(),
                             O_RDWR | O_CLOEXEC);
    ASSERT_GE(counter, 0);
    flock held {};
    held.l_type = F_WRLCK;
    held.l_whence = SEEK_SET;
    held.l_len = 8;
    ASSERT_EQ(fcntl(counter, F_OFD_SETLK, &held), 0);

    EXPECT_FALSE(queue.enter([] { return false; }));
    EXPECT_FALSE(queue.holdsTicket());
    int looks = 0;
    EXPECT_TRUE(enterWithSteps(queue, looks, [&](int look) {
        if (look == 2) {
            close(counter);
        }
    }));
    EXPECT_GE(looks, 2);
    EXPECT_TRUE(queue.holdsTicket());
}

TEST(WriterQueue, aWaitIsMeasuredInRealTime)
{
    // Behind a writer of the queue, and behind a lock taken outside it (SQLite's own wait).
    for (const bool queued : {true, false}) {
        SCOPED_TRACE(queued ? "queued" : "SQLite's lock");
        TestDataFolder folder;
        const auto other = openSession(folder.path());
        if (queued) {
            other->begin(true);
        } else {
            other->run(QStringLiteral("BEGIN IMMEDIATE"));
        }
        const auto session = openSession(folder.path());
        int reported = 0;
        // A handler that takes its time, as a window does while it repaints.
        session->setLockWaitHandler([&](int waitedMs) {
            reported = waitedMs;
            QThread::msleep(15);
            return waitedMs < 300;
        });
        QElapsedTimer clock;
        clock.start();
        try {
            session->begin(true);
            ADD_FAILURE() << "the wait was not given up";
        } catch (const hospitaldb::EngineError &error) {
            EXPECT_EQ(error.errorClass(), hospitaldb::ErrorClass::Busy);
        }
        const qint64 elapsed = clock.elapsed();
        EXPECT_GE(reported, 300);
        EXPECT_NEAR(double(reported), double(elapsed), 100.0);
        EXPECT_FALSE(session->inTransaction());

        // Once the other is done the session writes without waiting: it kept no ticket.
        other->rollback();
        reported = -1;
        session->begin(true);
        session->run(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1"));
        session->commit();
        EXPECT_EQ(reported, -1);
    }
}

TEST(WriterQueue, aLockFileThatIsNotAPlainFileOfTheFolderIsLeftAloneAndWritingGoesOn)
{
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a folder");
        TestDataFolder folder;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target"));
        const QString lockFile = QDir(folder.path()).filePath(WriterQueue::fileName());
        if (link) {
            ASSERT_TRUE(QFile::link(target, lockFile));
        } else {
            ASSERT_TRUE(QDir().mkdir(lockFile));
        }
        const Value before = folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip"));
        const auto session = openSession(folder.path());
        session->begin(true);
        session->run(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1"));
        session->commit();
        EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(before.toInteger() + 1));
        EXPECT_FALSE(QFile::exists(target));
    }
}

} // namespace

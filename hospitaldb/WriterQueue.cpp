// A data folder's writers in arrival order: a ticket counter and one byte lock per ticket in a lock file.
#include "hospitaldb/WriterQueue.h"

#include "hospitaldb/DataFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace hospitaldb {

namespace {

// The file's first bytes hold the next ticket; ticket t is the byte TicketBase + t.
constexpr off_t CounterBytes = 8;
constexpr off_t TicketBase = 64;
// A counter beyond this was not written by the queue: it starts again at 0 (order may suffer once).
constexpr qint64 LargestTicket = qint64(1) << 40;

// One open-file-description lock request on the range [start, start + length); for F_OFD_GETLK the
// lock found in the way (l_type F_UNLCK when none). False on failure, errno telling why.
bool lockRequest(int fd, int command, short type, off_t start, off_t length, flock *found = nullptr)
{
    flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    int rc = 0;
    do {
        rc = fcntl(fd, command, &lock);
    } while (rc == -1 && errno == EINTR);
    if (found) {
        *found = lock;
    }
    return rc == 0;
}

bool heldByAnother()
{
    return errno == EAGAIN || errno == EACCES;
}

// How often a waiter asks whether to go on, when its caller does not say: a lock-wait handler's window
// stays responsive and a Cancel is seen within this. The turn itself passes the moment the lock is let
// go, not at the next ask.
constexpr int AskEveryMs = 20;
// How often the writer next in line looks at the one whose turn it is, besides being woken when that one
// leaves. On a busy machine a process woken after a long sleep may wait long for a processor, and the
// turn with it; one that has been looking every millisecond is let in at once, as a short sleeper.
constexpr std::chrono::microseconds NextInLineLook(1000);
// A turn a save passes on comes within this; a writer ahead that keeps the turn longer is waited for
// asleep, so a workstation waiting a minute behind it does not wake a thousand times a second.
constexpr std::chrono::milliseconds NextInLineLooksFor(1000);

// Looked: the time to look (waitForLock's `lookFor`) is over.
enum class Wait { Granted, GivenUp, Failed, Looked };

void onAskSignal(int) { }

// The signal a waiter's own timer sends it when it is time to ask, to interrupt the lock request it
// is blocked in; its handler does nothing. 0 when another part of the program handles it already.
int askSignal()
{
    static const int signal = [] {
        const int candidate = SIGRTMAX - 2;
        struct sigaction current
        {
        };
        if (sigaction(candidate, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0
            || (current.sa_handler != SIG_DFL && current.sa_handler != onAskSignal)) {
            return 0;
        }
        // Without SA_RESTART, so that the blocked request returns when the timer fires.
        struct sigaction ask
        {
        };
        ask.sa_handler = onAskSignal;
        sigemptyset(&ask.sa_mask);
        return sigaction(candidate, &ask, nullptr) == 0 ? candidate : 0;
    }();
    return signal;
}

// Takes a lock on [start, start + length) of `fd`, blocked in the kernel until the lock is let go; a
// timer of the calling thread interrupts the request each time the caller is to be asked whether to go
// on (after the milliseconds `nextAskMs` answers), and every `look` (when not zero) to try again, for
// `lookFor` at most. Without such a timer the lock is tried at each ask and look. GivenUp: goOn answered
// false. Failed: the lock cannot be had for another reason.
Wait waitForLock(int fd, short type, off_t start, off_t length, const std::function<bool()> &goOn,
                 const WriterQueue::NextAsk &nextAskMs, std::chrono::microseconds look = {},
                 std::chrono::milliseconds lookFor = {})
{
    using Clock = std::chrono::steady_clock;
    const auto pause = [&] {
        return std::chrono::milliseconds(nextAskMs ? std::max(1, nextAskMs()) : AskEveryMs);
    };
    const int signal = askSignal();
    timer_t timer {};
    bool timed = false;
    sigset_t blocked;
    sigemptyset(&blocked);
    sigset_t before;
    if (signal != 0) {
        sigevent event {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = signal;
        event._sigev_un._tid = gettid(); // sigev_notify_thread_id, which this C library leaves unnamed
        timed = timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
        sigaddset(&blocked, signal);
        pthread_sigmask(SIG_UNBLOCK, &blocked, &before);
    }
    const auto arm = [&](std::chrono::nanoseconds first) {
        const auto spec = [](std::chrono::nanoseconds span) {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
            return timespec {time_t(seconds.count()), long((span - seconds).count())};
        };
        // Fired again now and then, in case the first signal came before the request blocked.
        const std::chrono::nanoseconds again
            = look.count() > 0 ? std::chrono::nanoseconds(look) : std::chrono::milliseconds(AskEveryMs);
        itimerspec when {spec(again), spec(std::max<std::chrono::nanoseconds>(first, std::chrono::microseconds(100)))};
        timer_settime(timer, 0, &when, nullptr);
    };
    // The next wake: the ask, or the next look when that comes first.
    const auto nextWake = [&](Clock::time_point askAt) {
        return look.count() > 0 ? std::min(askAt, Clock::now() + look) : askAt;
    };
    const Clock::time_point lookEnd = Clock::now() + lookFor;
    Clock::time_point askAt = Clock::now() + pause();
    Wait result = Wait::Failed;
    for (;;) {
        if (timed) {
            arm(nextWake(askAt) - Clock::now());
        }
        flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        lock.l_start = start;
        lock.l_len = length;
        if (fcntl(fd, timed ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) {
            result = Wait::Granted;
            break;
        }
        if (errno != EINTR && (timed || !heldByAnother())) {
            break;
        }
        if (look.count() > 0 && Clock::now() >= lookEnd) {
            result = Wait::Looked;
            break;
        }
        if (!timed) {
            std::this_thread::sleep_until(nextWake(askAt));
        }
        if (Clock::now() >= askAt) {
            if (!goOn()) {
                result = Wait::GivenUp;
                break;
            }
            askAt = Clock::now() + pause();
        }
    }
    if (timed) {
        timer_delete(timer);
    }
    if (signal != 0) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    return result;
}

} // namespace

const QString &WriterQueue::fileName()
{
    static const QString name = QStringLiteral("writers.lock");
    return name;
}

WriterQueue::WriterQueue(const QString &folder)
    : m_path(QFile::encodeName(QDir(folder).filePath(fileName())))
{
    // Whoever may open the main database may queue: the lock file gets its permissions.
    struct stat main
    {
    };
    const QByteArray mainFile = QFile::encodeName(databaseFile(folder, databaseNames().first()));
    m_mode = ::stat(mainFile.constData(), &main) == 0 ? (main.st_mode & 0666) : 0600;
}

WriterQueue::~WriterQueue()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool WriterQueue::openFile()
{
    if (m_fd >= 0 || m_unusable) {
        return m_fd >= 0;
    }
    // A fixed name in the folder; a link put in its place is not followed.
    m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, m_mode);
    struct stat file
    {
    };
    if (m_fd >= 0 && (::fstat(m_fd, &file) != 0 || !S_ISREG(file.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_unusable = m_fd < 0;
    return !m_unusable;
}

bool WriterQueue::takeTicket(const std::function<bool()> &goOn, const NextAsk &nextAskMs)
{
    // The counter is read and advanced under a lock on its bytes, held for a few system calls.
    if (!lockRequest(m_fd, F_OFD_SETLK, F_WRLCK, 0, CounterBytes)) {
        if (!heldByAnother()) {
            return true; // no ticket: unordered
        }
        switch (waitForLock(m_fd, F_WRLCK, 0, CounterBytes, goOn, nextAskMs)) {
        case Wait::Granted:
            break;
        case Wait::GivenUp:
            return false;
        case Wait::Failed:
        case Wait::Looked: // not asked for: the counter is waited for asleep
            return true;
        }
    }
    qint64 next = 0;
    if (::pread(m_fd, &next, sizeof next, 0) != qint64(sizeof next) || next < 0 || next > LargestTicket) {
        next = 0;
    }
    // The ticket's byte is held before the counter moves on, so a later ticket always finds it. A byte
    // still held (a counter started again) is skipped.
    bool held = false;
    for (; next < LargestTicket; ++next) {
        held = lockRequest(m_fd, F_OFD_SETLK, F_WRLCK, TicketBase + next, 1);
        if (held || !heldByAnother()) {
            break;
        }
    }
    if (held) {
        const qint64 following = next + 1;
        if (::pwrite(m_fd, &following, sizeof following, 0) == qint64(sizeof following)) {
            m_ticket = next;
        } else {
            lockRequest(m_fd, F_OFD_SETLK, F_UNLCK, TicketBase + next, 1);
        }
    }
    lockRequest(m_fd, F_OFD_SETLK, F_UNLCK, 0, CounterBytes);
    return true;
}

off_t WriterQueue::nearestHeldBelow(off_t byte) const
{
    if (byte - 1 < TicketBase) {
        return -1;
    }
    // Waiters read-lock the bytes they wait on, so the look asks for a read lock: only tickets conflict.
    flock found {};
    if (!lockRequest(m_fd, F_OFD_GETLK, F_RDLCK, byte - 1, 1, &found)) {
        return -1;
    }
    if (found.l_type != F_UNLCK) {
        return byte - 1;
    }
    // The one just below has gone: the highest byte still held below it, found upwards.
    off_t nearest = -1;
    for (off_t from = TicketBase; from < byte - 1;) {
        if (!lockRequest(m_fd, F_OFD_GETLK, F_RDLCK, from, byte - 1 - from, &found) || found.l_type == F_UNLCK) {
            break;
        }
        const off_t end = found.l_len == 0 ? byte - 1 : std::min<off_t>(found.l_start + found.l_len, byte - 1);
        nearest = end - 1;
        from = end;
    }
    return nearest;
}

bool WriterQueue::enter(const std::function<bool()> &goOn, const NextAsk &nextAskMs)
{
    leave();
    if (!openFile()) {
        return true;
    }
    if (!takeTicket(goOn, nextAskMs)) {
        return false;
    }
    // Further back, a writer sleeps on the byte of the one before the writer ahead of it, so a writer
    // leaving wakes only the one two behind it, which is then next in line. The writer next in line
    // waits on the byte of the one whose turn it is and also looks every millisecond, for a while.
    // Ticket 0 has nobody ahead.
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> nextInLineSince;
    while (m_ticket > 0) {
        const off_t ahead = nearestHeldBelow(TicketBase + m_ticket);
        if (ahead < 0) {
            return true;
        }
        const off_t further = nearestHeldBelow(ahead);
        const off_t awaited = further >= 0 ? further : ahead;
        std::chrono::milliseconds lookFor(0);
        if (further < 0) {
            nextInLineSince = nextInLineSince.value_or(Clock::now());
            lookFor = std::max(
                std::chrono::milliseconds(0),
                NextInLineLooksFor
                    - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *nextInLineSince));
        }
        switch (waitForLock(m_fd, F_RDLCK, awaited, 1, goOn, nextAskMs,
                            lookFor.count() > 0 ? NextInLineLook : std::chrono::microseconds(0), lookFor)) {
        case Wait::Granted:
            lockRequest(m_fd, F_OFD_SETLK, F_UNLCK, awaited, 1);
            break;
        case Wait::Looked:
            break;
        case Wait::GivenUp:
            leave();
            return false;
        case Wait::Failed:
            return true;
        }
    }
    return true;
}

void WriterQueue::leave() noexcept
{
    if (m_ticket >= 0) {
        lockRequest(m_fd, F_OFD_SETLK, F_UNLCK, TicketBase + m_ticket, 1);
        m_ticket = -1;
    }
}

} // namespace hospitaldb

// A data folder's writers in arrival order: a ticket counter and one byte lock per ticket in a lock file.
#include "hospitaldb/WriterQueue.h"

#include "hospitaldb/DataFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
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

// How long a waiter `ahead` places behind a held ticket sleeps before it looks again. The next in line
// looks every millisecond, so the turn passes quickly (a save takes some 20 ms); those further back look
// less often, at least every 50 ms (the lock-wait handler's window stays responsive), so fifty waiting
// workstations do not take the processor from the one saving.
std::chrono::microseconds pauseFor(off_t ahead)
{
    using namespace std::chrono_literals;
    if (ahead <= 1) {
        return 1ms;
    }
    return std::min<std::chrono::microseconds>(50ms, (ahead - 1) * 5ms);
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

bool WriterQueue::takeTicket(const std::function<bool()> &goOn)
{
    // The counter is read and advanced under a lock on its bytes, held for a few system calls.
    while (!lockRequest(m_fd, F_OFD_SETLK, F_WRLCK, 0, CounterBytes)) {
        if (!heldByAnother()) {
            return true; // no ticket: unordered
        }
        if (!goOn()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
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

bool WriterQueue::enter(const std::function<bool()> &goOn)
{
    leave();
    if (!openFile()) {
        return true;
    }
    if (!takeTicket(goOn)) {
        return false;
    }
    // Ticket 0 has nobody ahead (and a range of length 0 would mean "to the end of the file").
    while (m_ticket > 0) {
        flock ahead {};
        if (!lockRequest(m_fd, F_OFD_GETLK, F_WRLCK, TicketBase, m_ticket, &ahead) || ahead.l_type == F_UNLCK) {
            return true;
        }
        if (!goOn()) {
            leave();
            return false;
        }
        std::this_thread::sleep_for(pauseFor(TicketBase + m_ticket - ahead.l_start));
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

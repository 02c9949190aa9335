// Writers on one data folder served in the order they arrive. SQLite's own lock keeps no queue:
// whoever retries first after a commit wins it, so one writer could lose again and again while others
// come and go. Here a writer first takes a ticket from a counter in a small lock file of the folder,
// holds a lock on its ticket's byte, and waits until no earlier ticket's byte is held: blocked in the
// kernel on a byte ahead, which wakes it when that writer lets go. The writer next in line also looks
// every millisecond: on a busy machine a process woken after a long sleep can wait long for a processor.
//
// The locks belong to the open file (open-file-description locks), so two sessions of one process
// queue as two writers, and the kernel drops a writer's locks when it closes the file, gives up or
// dies: nobody waits on the dead. The queue only orders writers; SQLite's lock still guards the data,
// so whatever goes wrong here costs time, never data.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

namespace hospitaldb {

class WriterQueue
{
public:
    // The lock file's name inside a data folder.
    static const QString &fileName();

    // The queue of a data folder. The lock file is opened (created when missing) at the first enter().
    explicit WriterQueue(const QString &folder);
    ~WriterQueue();
    WriterQueue(const WriterQueue &) = delete;
    WriterQueue &operator=(const WriterQueue &) = delete;

    // Takes a ticket and waits until every writer that took one before it has left, asleep until the
    // writer ahead leaves. It asks `goOn` after the milliseconds `nextAskMs` answers (every 20 without
    // one), never when nobody is ahead; when goOn answers false the ticket is given back and enter
    // answers false. When the lock file cannot be used (a read-only folder) it answers true at once:
    // the writer goes unordered, as without a queue.
    using NextAsk = std::function<int()>;
    bool enter(const std::function<bool()> &goOn, const NextAsk &nextAskMs = {});
    // Gives back the ticket held, if any; the next writer's turn.
    void leave() noexcept;
    bool holdsTicket() const { return m_ticket >= 0; }

private:
    bool openFile();
    bool takeTicket(const std::function<bool()> &goOn, const NextAsk &nextAskMs);
    // The nearest ticket byte below `byte` still held, or -1 when none is.
    off_t nearestHeldBelow(off_t byte) const;

    QByteArray m_path;
    unsigned m_mode = 0600;
    int m_fd = -1;
    bool m_unusable = false;
    qint64 m_ticket = -1;
};

} // namespace hospitaldb

// Whether the ward's requests a window is about to charge, open or revoke are still waiting, read on
// the connection given (a save reads them inside its transaction, after its write lock; on a server
// the rows then stay locked to its end), and the sentences that name those taken elsewhere.
#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace db {
class Connection;
}

class WardRequestStatus
{
public:
    // One requested item of a ward's request, as a window holds it.
    struct Item
    {
        QString patientType; // "I" or "O"
        QString idNum; // the admission or visit number
        QString requestNum; // the ward's request number
        QString department;
        QString code;
        QString description; // the exam as the ward's request names it
    };
    enum class State {
        Waiting,
        Processed, // charged on another workstation
        Revoked,
        Gone, // no row of the item: the ward request does not hold it (any more)
    };
    struct Taken
    {
        Item item;
        State state;
    };

    // The ending of a save's refusal.
    static const QString NothingSaved;

    explicit WardRequestStatus(db::Connection &connection);

    // The state of one item: waiting while one of its rows waits.
    State state(const Item &item);
    // The items no longer waiting, in the order given; an item listed twice needs two rows waiting.
    QList<Taken> takenElsewhere(const QList<Item> &items);

    // "Request 950 (BONE SCAN) was processed on another workstation." for each, then the ending.
    static QString message(const QList<Taken> &taken, const QString &ending);

private:
    // The RecordStatus of each row of the item, oldest first.
    QStringList statuses(const Item &item);

    db::Connection &m_connection;
};

// A save found ward requests it would charge taken elsewhere; it wrote nothing.
class WardRequestsTaken : public std::runtime_error
{
public:
    explicit WardRequestsTaken(const QString &message);
    QString message() const { return QString::fromStdString(what()); }
};

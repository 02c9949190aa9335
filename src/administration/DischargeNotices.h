// The discharge notice list's reads: the wards' notices with their clearance, whether an admission
// still has work waiting in the department, and how many notices wait.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// One notice as the list shows it, every text "" where the database holds none.
struct DischargeNotice
{
    QString patientName;
    QString roomId;
    QString idNum;
    QString dischargeNurse;
    QString noticeTime; // the notice date in the general date-and-time form
    bool cleared = false; // the department has cleared the patient (a clearance date is set)
};

class DischargeNotices
{
public:
    explicit DischargeNotices(db::Connection &connection);

    // Every notice the list shows, in the order the database gives them.
    QList<DischargeNotice> list();
    // Whether the admission still has requests of the revenue id (the department's) not processed.
    bool HasPendingRequests(const QString &idNum, const QString &revenueId);
    // How many notices wait for the department's clearance; none when the count gives no row.
    std::optional<qint64> waitingCount();

private:
    db::Connection &m_connection;
};

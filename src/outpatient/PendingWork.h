// The department's pending work as the lists show it: the ward requests waiting to be processed, the
// receipts paid at the cashier and not yet entered, and the patients' open deposits; revoking a ward
// request; and whether a receipt belongs to the patient the clerk chose.
#pragma once

#include <QString>

namespace db {
class Connection;
class Recordset;
} // namespace db

class PendingWork
{
public:
    explicit PendingWork(db::Connection &connection);

    // sp_Nuclear_NurseCommunication: one row per pending ward request.
    db::Recordset wardRequests();
    // Revokes a pending ward request (both values trimmed); answers how many of its lines it revoked,
    // 0 when it was no longer pending.
    int revokeWardRequest(const QString &idNum, const QString &requestNum);
    // sp_Nuclear_CashLink with the search text as typed.
    db::Recordset cashReceipts(const QString &searchText);
    // spNuclear_GetPatientDeposit: one row per open deposit.
    db::Recordset deposits();

    // The patient search text of a receipt's patient name: its part before the first comma, trimmed.
    static QString nameSearchText(const QString &patientName);
    // Whether a receipt ("LAST, FIRST MIDDLE" and its hospital number, which may be empty) is the chosen
    // patient's: the same hospital number, or the same last name and a first name that begins the rest.
    static bool receiptIsPatients(const QString &receiptName, const QString &receiptHospNum,
                                  const QString &hospitalNumber, const QString &lastName, const QString &firstName);

private:
    db::Connection &m_connection;
};

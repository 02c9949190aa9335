// The department's pending work as the lists show it.
#include "outpatient/PendingWork.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// Runs the department's pending-work procedures on the connection given at construction. It hands
// their recordsets back for the lists to show, except in revokeWardRequest, which closes its own
// recordset and returns a count. The two static helpers match a cashier's receipt to the chosen
// patient without touching the database.
PendingWork::PendingWork(db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset PendingWork::wardRequests()
{
    return m_connection.call(QStringLiteral("sp_Nuclear_NurseCommunication"));
}

int PendingWork::revokeWardRequest(const QString &idNum, const QString &requestNum)
{
    db::Recordset revoked
        = m_connection.call(QStringLiteral("sp_Nuclear_CancelNurseRequest"), {idNum.trimmed(), requestNum.trimmed()});
    // A closed recordset from the procedure counts as nothing revoked.
    const int count = revoked.State() != 0 ? revoked.RecordCount() : 0;
    revoked.Close();
    return count;
}

db::Recordset PendingWork::cashReceipts(const QString &searchText)
{
    return m_connection.call(QStringLiteral("sp_Nuclear_CashLink"), {searchText});
}

db::Recordset PendingWork::deposits()
{
    return m_connection.call(QStringLiteral("spNuclear_GetPatientDeposit"));
}

QString PendingWork::nameSearchText(const QString &patientName)
{
    // For example, "ABC, DEF G" gives "ABC". A name without a comma is used whole, trimmed.
    return patientName.section(QLatin1Char(','), 0, 0).trimmed();
}

bool PendingWork::receiptIsPatients(const QString &receiptName, const QString &receiptHospNum,
                                    const QString &hospitalNumber, const QString &lastName, const QString &firstName)
{
    const QString receiptNumber = receiptHospNum.trimmed();
    if (!receiptNumber.isEmpty() && receiptNumber.compare(hospitalNumber.trimmed(), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QString last = lastName.trimmed();
    const QString first = firstName.trimmed();
    // When the hospital numbers do not match, a blank chosen last name never matches.
    if (last.isEmpty() || nameSearchText(receiptName).compare(last, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString rest = receiptName.section(QLatin1Char(','), 1).trimmed();
    // Receipt "ABC, DEF G" with last name "abc" and first name "DE" matches. An empty first name
    // matches only a receipt with nothing after the comma.
    return first.isEmpty() ? rest.isEmpty() : rest.startsWith(first, Qt::CaseInsensitive);
}

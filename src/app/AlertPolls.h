// The main window's polls: whether ward requests, discharge notices, prepaid requests and deposits wait for the
// department.
#pragma once

#include <QString>

namespace db {
class Connection;
}

class AlertPolls
{
public:
    // The pending ward requests: the rows of sp_Nuclear_NurseCommunication.
    static int pendingWardRequests(db::Connection &connection);
    // Whether discharge notices wait: Nuclear..spNuclear_LoadDischargeNoticeCount answers a row whose
    // recCount is above 0.
    static bool dischargeNoticesWaiting(db::Connection &connection);
    // The pending prepaid requests of a revenue id: the rows of NUCLEAR..sp_Nuclear_PrepaidCheckRequest.
    static int prepaidRequests(db::Connection &connection, const QString &revenueId);
    // The open patient deposits: the rows of spNuclear_GetPatientDeposit.
    static int patientDeposits(db::Connection &connection);
};

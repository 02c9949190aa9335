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
    // Whether ward requests are pending: sp_Nuclear_NurseCommunication answers a row.
    static bool pendingWardRequests(db::Connection &connection);
    // Whether discharge notices wait: Nuclear..spNuclear_LoadDischargeNoticeCount answers a row whose
    // recCount is above 0.
    static bool dischargeNoticesWaiting(db::Connection &connection);
    // Whether prepaid requests of a revenue id are pending: NUCLEAR..sp_Nuclear_PrepaidCheckRequest answers
    // a row.
    static bool prepaidRequests(db::Connection &connection, const QString &revenueId);
    // Whether patient deposits are open: spNuclear_GetPatientDeposit answers a row.
    static bool patientDeposits(db::Connection &connection);
};

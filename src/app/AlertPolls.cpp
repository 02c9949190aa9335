// The polls' database calls, tagged as polls in the call log.
#include "app/AlertPolls.h"

#include "platform/db/Connection.h"
#include "platform/db/OriginScope.h"

int AlertPolls::pendingWardRequests(db::Connection &connection)
{
    db::OriginScope poll(db::Origin::Poll);
    db::Recordset rows = connection.call(QStringLiteral("sp_Nuclear_NurseCommunication"));
    const int count = rows.RecordCount();
    rows.Close();
    return count;
}

bool AlertPolls::dischargeNoticesWaiting(db::Connection &connection)
{
    db::OriginScope poll(db::Origin::Poll);
    db::Recordset rows = connection.call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"));
    const bool waiting = !rows.Eof() && rows[QStringLiteral("recCount")].toInteger() > 0;
    rows.Close();
    return waiting;
}

int AlertPolls::prepaidRequests(db::Connection &connection, const QString &revenueId)
{
    db::OriginScope poll(db::Origin::Poll);
    db::Recordset rows = connection.call(QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidCheckRequest"), {revenueId});
    const int count = rows.RecordCount();
    rows.Close();
    return count;
}

int AlertPolls::patientDeposits(db::Connection &connection)
{
    db::OriginScope poll(db::Origin::Poll);
    db::Recordset rows = connection.call(QStringLiteral("spNuclear_GetPatientDeposit"));
    const int count = rows.RecordCount();
    rows.Close();
    return count;
}

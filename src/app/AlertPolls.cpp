// The polls' database calls, tagged as polls in the call log.
#include "app/AlertPolls.h"

#include "platform/db/Connection.h"
#include "platform/db/OriginScope.h"
#include "platform/db/RowStream.h"

namespace {

// Whether a poll's procedure answers any row. The alerts only ask whether something waits, so the
// first row is enough: the rest are neither read into a recordset nor, on the embedded engine, read;
// a server sends them in one result, ended without a result per row.
bool answersARow(db::Connection &connection, const QString &procedure, const QList<Value> &arguments = {})
{
    db::OriginScope poll(db::Origin::Poll);
    db::RowStream rows = connection.streamCall(procedure, arguments, db::Connection::Rows::Few);
    return rows.next();
}

} // namespace

bool AlertPolls::pendingWardRequests(db::Connection &connection)
{
    return answersARow(connection, QStringLiteral("sp_Nuclear_NurseCommunication"));
}

bool AlertPolls::dischargeNoticesWaiting(db::Connection &connection)
{
    // The count comes in the first row; it is read as it arrives, without a snapshot.
    db::OriginScope poll(db::Origin::Poll);
    db::RowStream rows = connection.streamCall(QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"), {},
                                               db::Connection::Rows::Few);
    return rows.next() && rows.field(QStringLiteral("recCount")).toInteger() > 0;
}

bool AlertPolls::prepaidRequests(db::Connection &connection, const QString &revenueId)
{
    return answersARow(connection, QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidCheckRequest"), {revenueId});
}

bool AlertPolls::patientDeposits(db::Connection &connection)
{
    return answersARow(connection, QStringLiteral("spNuclear_GetPatientDeposit"));
}

// The polls' database calls, tagged as polls in the call log.
#include "app/AlertPolls.h"

#include "platform/db/Connection.h"
#include "platform/db/OriginScope.h"
#include "platform/db/RowStream.h"

namespace {

// A poll's call, tagged as a poll. The alerts read its first row at most, so its rows are streamed: the
// rest are neither read into a recordset nor, on the embedded engine, read; a server sends them in one
// result, ended without a result per row.
db::RowStream pollRows(db::Connection &connection, const QString &procedure, const QList<Value> &arguments = {})
{
    db::OriginScope poll(db::Origin::Poll);
    return connection.streamCall(procedure, arguments, db::Connection::Rows::Few);
}

// Whether a poll's procedure answers any row: the alerts only ask whether something waits.
bool answersARow(db::Connection &connection, const QString &procedure, const QList<Value> &arguments = {})
{
    return pollRows(connection, procedure, arguments).next();
}

} // namespace

bool AlertPolls::pendingWardRequests(db::Connection &connection)
{
    return answersARow(connection, QStringLiteral("sp_Nuclear_NurseCommunication"));
}

bool AlertPolls::dischargeNoticesWaiting(db::Connection &connection)
{
    // The count comes in the first row.
    db::RowStream rows = pollRows(connection, QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"));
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

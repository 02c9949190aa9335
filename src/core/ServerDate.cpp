// The database server's clock.
#include "core/ServerDate.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsOperator.h"

QDateTime readServerClock(db::Connection &connection, const QString &statement)
{
    // Takes column 0 of the statement's result as the time, then closes the recordset before
    // returning.
    db::Recordset clock = connection.execute(statement);
    const QDateTime time = clock.field(0).toDateTime();
    clock.Close();
    return time;
}

void GetServerDate()
{
    // Replaces gServerDate using the signed-in session's connection.
    gServerDate = readServerClock(*gSession->sqlconnection(), QStringLiteral("select GETDATE() AS Tdate"));
}

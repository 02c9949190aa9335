// The database server's clock.
#include "core/ServerDate.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsOperator.h"

void GetServerDate()
{
    db::Recordset clock = gSession->sqlconnection()->execute(QStringLiteral("select GETDATE() AS Tdate"));
    gServerDate = clock[QStringLiteral("Tdate")].toDateTime();
    clock.Close();
}

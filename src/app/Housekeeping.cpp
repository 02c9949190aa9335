// What the main window tidies when it opens.
#include "app/Housekeeping.h"

#include "platform/db/Connection.h"

void Housekeeping::deleteRevokedData(db::Connection &connection)
{
    connection.call(QStringLiteral("sp_Nuclear_DeleteRevokedData"));
}

// Whether the inventory can be read on a connection.
#include "platform/suite/InventoryProbe.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/suite/ComponentCall.h"

namespace suite {

bool inventoryReachable(const std::shared_ptr<db::Connection> &connection)
{
    if (!connection || connection->State() == 0) {
        return false;
    }
    try {
        suite::componentCall(connection, QStringLiteral("INVENTORY..spMedItem_Locations"));
    } catch (const db::DbError &) {
        return false;
    }
    return true;
}

} // namespace suite

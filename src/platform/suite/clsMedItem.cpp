// The suite's medicine item component.
#include "platform/suite/clsMedItem.h"

#include "platform/suite/ConnectFaults.h"
#include "platform/suite/InventoryProbe.h"

namespace Corvane_MedItem {

clsMedItem::clsMedItem() = default;

clsMedItem::~clsMedItem() = default;

bool clsMedItem::InitConnect(std::shared_ptr<db::Connection> connection)
{
    // The connection is checked before anything is stored, so a false answer keeps the earlier
    // connection and item object.
    if (suite::connectFails(suite::Component::MedItem) || !suite::inventoryReachable(connection)) {
        return false;
    }
    m_connection = connection;
    // The item object is rebuilt on the new connection, dropping any item found before.
    m_drug = clsDrug(std::move(connection));
    return true;
}

} // namespace Corvane_MedItem

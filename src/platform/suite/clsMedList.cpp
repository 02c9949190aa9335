// The suite's medicine list component.
#include "platform/suite/clsMedList.h"

#include "platform/suite/ConnectFaults.h"
#include "platform/suite/InventoryProbe.h"

namespace Corvane_Meds {

clsMedList::clsMedList() = default;

clsMedList::~clsMedList() = default;

bool clsMedList::InitConnection(std::shared_ptr<db::Connection> connection)
{
    if (suite::connectFails(suite::Component::MedList) || !suite::inventoryReachable(connection)) {
        return false;
    }
    m_connection = std::move(connection);
    return true;
}

} // namespace Corvane_Meds

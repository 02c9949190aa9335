// Whether the inventory can be read on a connection: the medicine components' connecting check.
#pragma once

#include <memory>

namespace db {
class Connection;
}

namespace suite {

// True when the connection is open and the stock locations can be read on it; failures answer false.
bool inventoryReachable(const std::shared_ptr<db::Connection> &connection);

} // namespace suite

// The suite's medicine item component: set up with the operator's connection; its item object does the work.
#pragma once

#include "platform/suite/clsDrug.h"

#include <memory>

namespace db {
class Connection;
}

namespace Corvane_MedItem {

class clsMedItem
{
public:
    clsMedItem();
    ~clsMedItem();
    clsMedItem(const clsMedItem &) = delete;
    clsMedItem &operator=(const clsMedItem &) = delete;

    // Takes the connection the item object works on: true when the inventory can be read on it.
    bool InitConnect(std::shared_ptr<db::Connection> connection);
    std::shared_ptr<db::Connection> connection() const { return m_connection; }

    // The item object (usable after InitConnect).
    clsDrug &Drug() { return m_drug; }

private:
    std::shared_ptr<db::Connection> m_connection;
    clsDrug m_drug;
};

} // namespace Corvane_MedItem

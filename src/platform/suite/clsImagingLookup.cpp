// The suite's imaging lookup component.
#include "platform/suite/clsImagingLookup.h"

#include "platform/db/Connection.h"
#include "platform/suite/ConnectFaults.h"

#include <stdexcept>

namespace Corvane_Imaging {

clsImagingLookup::clsImagingLookup() = default;

clsImagingLookup::~clsImagingLookup() = default;

void clsImagingLookup::Initialize_Classes()
{
    m_connection.reset();
}

void clsImagingLookup::setInitConnection(std::shared_ptr<db::Connection> connection)
{
    if (suite::connectFails(suite::Component::ImagingLookup)) {
        throw std::runtime_error("The imaging lookup cannot connect.");
    }
    if (!connection || connection->State() == 0) {
        throw std::runtime_error("The imaging lookup was given a closed connection.");
    }
    m_connection = std::move(connection);
}

} // namespace Corvane_Imaging

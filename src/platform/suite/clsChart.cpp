// The suite's chart component.
#include "platform/suite/clsChart.h"

#include "platform/db/Connection.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/suite/ConnectFaults.h"

#include <stdexcept>

namespace Corvane_Chart {

clsChart::clsChart() = default;

clsChart::~clsChart() = default;

void clsChart::OpenConnection(const QString &connectionString)
{
    if (suite::connectFails(suite::Component::Chart)) {
        throw std::runtime_error("The chart component cannot connect.");
    }
    // The connection is stored only after openShared returns, so a failed open leaves the previous
    // connection and admission object in place.
    auto connection = std::make_shared<db::Connection>(db::Connection::openShared(connectionString));
    m_connection = connection;
    // The admission object shares this connection pointer and works on the same connection the
    // chart holds.
    m_admission = std::make_shared<clsAdmission>(connection);
}

} // namespace Corvane_Chart

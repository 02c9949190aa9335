// A suite component's database call.
#include "platform/suite/ComponentCall.h"

#include "platform/db/Connection.h"
#include "platform/db/OriginScope.h"

#include <stdexcept>

namespace suite {

db::Recordset componentCall(const std::shared_ptr<db::Connection> &connection, const QString &procedure,
                            const QList<Value> &arguments)
{
    // Checked before anything else, so an unconnected component fails with std::logic_error and
    // never reaches a database error.
    if (!connection) {
        throw std::logic_error("The component is not connected.");
    }
    // The tag lasts until the function returns, which covers the whole call.
    db::OriginScope origin(db::Origin::Component);
    return connection->call(procedure, arguments);
}

} // namespace suite

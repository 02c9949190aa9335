// A suite component's database call: on the component's connection, logged as the component's.
#pragma once

#include "platform/db/Recordset.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace suite {

// Calls a procedure on a component's connection with the call tagged as a component's. Throws
// std::logic_error when the component has no connection yet, and the connection's error when the call fails.
db::Recordset componentCall(const std::shared_ptr<db::Connection> &connection, const QString &procedure,
                            const QList<Value> &arguments = {});

} // namespace suite

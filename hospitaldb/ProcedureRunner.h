// Runs a stored procedure on a connection: arguments bound by name, atomically, answering the
// rows of its last statement that returns rows.
#pragma once

#include "hospitaldb/Procedure.h"
#include "hospitaldb/ResultSet.h"

namespace hospitaldb {

class ServerSession;

class ProcedureRunner
{
public:
    // Missing trailing arguments are null; more arguments than parameters fail. Inside an open
    // transaction the procedure runs in a savepoint; outside one it runs in its own transaction
    // (IMMEDIATE when it writes). On failure nothing it did remains. Throws EngineError.
    static ResultSet run(ServerSession &session, const Procedure &procedure, const QList<Value> &arguments);
};

} // namespace hospitaldb

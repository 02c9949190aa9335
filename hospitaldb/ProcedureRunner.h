// Runs a stored procedure on a connection: arguments bound by name, atomically, answering the
// rows of its last statement that returns rows.
#pragma once

#include "hospitaldb/Procedure.h"
#include "hospitaldb/ResultSet.h"
#include "hospitaldb/ResultStream.h"

namespace hospitaldb {

class ServerSession;

class ProcedureRunner
{
public:
    // Missing trailing arguments are null; more arguments than parameters fail. Inside an open
    // transaction the procedure runs in a savepoint; outside one it runs in its own transaction
    // (IMMEDIATE when it writes). On failure nothing it did remains. Throws EngineError.
    static ResultSet run(ServerSession &session, const Procedure &procedure, const QList<Value> &arguments);
    // The same call with its rows read once, forward only: the statements before the last run at
    // once, the last one is stepped as its rows are read, and the procedure's transaction or savepoint
    // ends with the last row. A procedure that writes the hospital's tables is read to the end first,
    // so no write lock is held while its caller reads. Made where it stays, as a stream is costly to move.
    static std::unique_ptr<ResultStream> open(ServerSession &session, const Procedure &procedure,
                                              const QList<Value> &arguments,
                                              ResultStream::Fetch fetch = ResultStream::Fetch::RowByRow);
};

} // namespace hospitaldb

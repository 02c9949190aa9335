// How the server's and libpq's failures reach the program: each becomes an EngineError of the stand-in's
// error classes, with a message that says what to do where the program can tell.
// Internal to the PostgreSQL session (hospitaldb/PostgresSession*.cpp and this folder).
#pragma once

#include "hospitaldb/EngineError.h"

#include <QString>

struct pg_conn;
struct pg_result;

namespace hospitaldb::postgres {

// The error class of a SQLSTATE.
ErrorClass classOfState(const QString &state);

// A failed connection attempt: a refused certificate or role, a missing database or a server that cannot
// be reached; worded for the user, with what libpq said kept apart as the engine's text.
EngineError connectFailure(const QString &connectionString, const QString &libpqMessage);

// Throws the failure a result reports (null: libpq's own message) and frees the result. On a connection
// found lost meanwhile the failure is ConnectionLost, whatever the server said.
[[noreturn]] void fail(pg_conn *conn, pg_result *failed);

// libpq could not send or read: its message, as a lost connection.
EngineError lostConnection(pg_conn *conn);

// Whether a prepared statement failed only because it was prepared before: the server dropped it, or a
// table it reads changed shape since.
bool isStalePrepared(const pg_result *result);

} // namespace hospitaldb::postgres

// A switch for tests: make the Nth database statement from now fail, to prove a save leaves
// nothing behind. Counts every execute, open, call and recordset Update of the process.
#pragma once

namespace hospitaldb {
class EngineError;
}

namespace db {

// The Nth statement from now (1 = the next one) throws DbError(InjectedFault); then the switch is off.
void failNthStatement(int n);
// The Nth statement from now fails as the engine would with `error`.
void failNthStatement(int n, const hospitaldb::EngineError &error);
// Turns the switch off.
void clearStatementFault();

// Called by the adapter before each statement; throws DbError, or the engine's error given, when it is
// the one to fail.
void countStatement();

} // namespace db

// A switch for tests: make the Nth database statement from now fail.
#include "platform/db/StatementFault.h"

#include "platform/db/DbError.h"

#include <optional>
#include <utility>

namespace db {

namespace {

// The countdown is shared by the whole process; 0 means the switch is off.
int s_remaining = 0;
std::optional<hospitaldb::EngineError> s_engineError;

} // namespace

void failNthStatement(int n)
{
    // A zero or negative n turns the switch off, and any engine error from an earlier call is
    // dropped.
    s_remaining = n > 0 ? n : 0;
    s_engineError.reset();
}

void failNthStatement(int n, const hospitaldb::EngineError &error)
{
    // The error must be set after the call, because failNthStatement(n) resets it.
    failNthStatement(n);
    s_engineError = error;
}

void clearStatementFault()
{
    s_remaining = 0;
    s_engineError.reset();
}

void countStatement()
{
    // With n = 2, the first statement counts 2 down to 1 and runs. The second counts 1 down to 0
    // and throws, which leaves the switch off.
    if (s_remaining > 0 && --s_remaining == 0) {
        // exchange empties the stored error before it is thrown, so a later countdown without an
        // error throws InjectedFault.
        if (std::optional<hospitaldb::EngineError> error = std::exchange(s_engineError, std::nullopt)) {
            throw *error;
        }
        throw DbError(DbError::InjectedFault, QStringLiteral("Injected failure of this statement (test switch)."));
    }
}

} // namespace db

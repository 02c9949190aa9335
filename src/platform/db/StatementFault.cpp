// A switch for tests: make the Nth database statement from now fail.
#include "platform/db/StatementFault.h"

#include "platform/db/DbError.h"

namespace db {

namespace {

int s_remaining = 0;

} // namespace

void failNthStatement(int n)
{
    s_remaining = n > 0 ? n : 0;
}

void clearStatementFault()
{
    s_remaining = 0;
}

void countStatement()
{
    if (s_remaining > 0 && --s_remaining == 0) {
        throw DbError(DbError::InjectedFault, QStringLiteral("Injected failure of this statement (test switch)."));
    }
}

} // namespace db

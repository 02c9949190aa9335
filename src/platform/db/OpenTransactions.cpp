// Whether any connection of this process has a transaction open.
#include "platform/db/OpenTransactions.h"

#include "platform/db/ConnectionCore.h"

namespace db {

bool anyTransactionOpen()
{
    return ConnectionCore::openTransactions() > 0;
}

} // namespace db

// One prepared statement of an engine session.
#include "hospitaldb/Statement.h"

#include "hospitaldb/SqlText.h"

namespace hospitaldb {

bool Statement::isTransactionControl() const
{
    return sqlIsTransactionControl(text());
}

} // namespace hospitaldb

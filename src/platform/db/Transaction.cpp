// A transaction scope on a connection: begins at once, rolls back unless committed.
#include "platform/db/Transaction.h"

#include "platform/db/DbError.h"

namespace db {

Transaction::Transaction(Connection &connection, bool wholeOnly)
    : m_connection(connection)
{
    m_connection.beginTrans(wholeOnly);
}

Transaction::~Transaction()
{
    if (!m_done && m_connection.inTransaction()) {
        try {
            m_connection.rollbackTrans();
        } catch (const DbError &) {
            // The engine has already ended it; nothing was saved.
        }
    }
}

void Transaction::commit()
{
    m_connection.commitTrans();
    m_done = true;
}

} // namespace db

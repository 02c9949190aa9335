// A failure of a database call: the engine's message and a number.
#include "platform/db/DbError.h"

namespace db {

DbError::DbError(int number, const QString &message)
    : std::runtime_error(message.toStdString())
    , m_number(number)
{ }

} // namespace db

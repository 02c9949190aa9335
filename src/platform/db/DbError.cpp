// A failure of a database call: the engine's message and a number.
#include "platform/db/DbError.h"

namespace db {

DbError::DbError(int number, const QString &message, Class errorClass, const QString &database)
    : std::runtime_error(message.toStdString())
    , m_number(number)
    , m_class(errorClass)
    , m_database(database)
{ }

DbError::DbError(const hospitaldb::EngineError &error)
    : DbError(error.number(), error.message(), error.errorClass(), error.database())
{ }

} // namespace db

// A failure of the stand-in server: the engine's message and a number.
#include "hospitaldb/EngineError.h"

namespace hospitaldb {

EngineError::EngineError(int number, const QString &message)
    : std::runtime_error(message.toStdString())
    , m_number(number)
{ }

} // namespace hospitaldb

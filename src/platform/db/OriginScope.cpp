// Tags the database calls made while it lives with an origin.
#include "platform/db/OriginScope.h"

namespace db {

OriginScope::OriginScope(Origin origin)
    : m_previous(CallLog::instance().currentOrigin())
{
    CallLog::instance().setCurrentOrigin(origin);
}

OriginScope::~OriginScope()
{
    CallLog::instance().setCurrentOrigin(m_previous);
}

} // namespace db

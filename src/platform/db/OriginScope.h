// Tags the database calls made while it lives with an origin (a component, a poll), then
// restores the previous origin.
#pragma once

#include "platform/db/CallLog.h"

namespace db {

class OriginScope
{
public:
    explicit OriginScope(Origin origin)
        : m_previous(CallLog::instance().currentOrigin())
    {
        CallLog::instance().setCurrentOrigin(origin);
    }
    ~OriginScope() { CallLog::instance().setCurrentOrigin(m_previous); }
    OriginScope(const OriginScope &) = delete;
    OriginScope &operator=(const OriginScope &) = delete;

private:
    Origin m_previous;
};

} // namespace db

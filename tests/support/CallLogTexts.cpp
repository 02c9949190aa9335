// What the call log holds, as tests compare it.
#include "support/CallLogTexts.h"

#include "platform/db/CallLog.h"

namespace calllog {

QStringList texts()
{
    QStringList texts;
    for (const db::CallLogEntry &entry : db::CallLog::instance().entries()) {
        texts << entry.text();
    }
    return texts;
}

QStringList procedures()
{
    QStringList names;
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls()) {
        names << entry.name;
    }
    return names;
}

} // namespace calllog

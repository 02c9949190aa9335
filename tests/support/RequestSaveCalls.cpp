// The request save's counters set for a test.
#include "support/RequestSaveCalls.h"

#include "platform/db/CallLog.h"
#include "platform/value/Value.h"
#include "support/TestDataFolder.h"

namespace savecalls {

void setCounters(TestDataFolder &data, qint64 chargeSlip, qint64 requestNum)
{
    data.connection().execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ?, RequestNum = ?"),
                              {Value(chargeSlip), Value(requestNum)});
    db::CallLog::instance().clear();
}

} // namespace savecalls

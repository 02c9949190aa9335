// The save of a ward request.
#include "ward/WardRequestSave.h"

#include "core/ServerDate.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/value/Format.h"

WardRequestSave::WardRequestSave(db::Connection &connection)
    : m_connection(connection)
{ }

WardRequestSave::Result WardRequestSave::save(const Request &request)
{
    Result result;
    // An empty request returns here with linesSaved 0 and a null serverTime, before the
    // Transaction is built.
    if (request.lines.isEmpty()) {
        return result;
    }
    db::Transaction transaction(m_connection);
    // Read once, inside the transaction, so every line of one save carries the same server time.
    result.serverTime = readServerClock(m_connection, QStringLiteral("select GETDATE() AS Tdate"));
    const QString timeStamp = format::mmddyyyyhhmmssAMPM(result.serverTime);
    for (const WardRequestLine &line : request.lines) {
        m_connection.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), lineValues(request, line, timeStamp));
        // Counts only calls that returned; a throw leaves before the commit, so no Result is
        // returned for a partial save.
        ++result.linesSaved;
    }
    transaction.commit();
    return result;
}

QList<Value> WardRequestSave::lineValues(const Request &request, const WardRequestLine &line, const QString &timeStamp)
{
    // The values go in call order: hospNum and idNum trimmed, a missing amount or quantity sent as
    // a default Money, requestType twice, a fixed "N", three "0" strings and a final 64-bit zero.
    const QString zero = QStringLiteral("0");
    return {request.hospNum.trimmed(),
            request.idNum.trimmed(),
            request.patientType,
            line.code,
            format::plain(line.amount.value_or(Money())),
            format::plain(line.quantity.value_or(Money())),
            line.freq,
            request.requestType,
            timeStamp,
            request.requestType,
            request.doctorCode,
            QString(),
            request.employeeCode,
            line.remarks,
            line.description,
            request.department,
            QStringLiteral("N"),
            line.spare.trimmed(),
            zero,
            zero,
            zero,
            Value(qint64(0))};
}

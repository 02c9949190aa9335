// The discharge notice list's reads.
#include "administration/DischargeNotices.h"

#include "platform/db/Connection.h"
#include "platform/value/Format.h"

namespace {

// A null value gives ""; any other is formatted from its wall-clock time.
QString generalDateText(const Value &value)
{
    return value.isNull() ? QString() : format::generalDate(value.wallClock());
}

} // namespace

DischargeNotices::DischargeNotices(db::Connection &connection)
    : m_connection(connection)
{ }

QList<DischargeNotice> DischargeNotices::list()
{
    // The procedure takes no arguments.
    db::Recordset rows = m_connection.call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNotice"));
    QList<DischargeNotice> notices;
    // The loop stops at once on a recordset that never opened, giving an empty list; otherwise
    // each row becomes one notice, in order.
    for (; rows.State() != 0 && !rows.Eof(); rows.MoveNext()) {
        // The braces fill DischargeNotice by position, so their order must follow its field order.
        notices << DischargeNotice {rows[QStringLiteral("PatientName")].toString(),
                                    rows[QStringLiteral("RoomID")].toString(),
                                    rows[QStringLiteral("IdNum")].toString(),
                                    rows[QStringLiteral("DischargeNurse")].toString(),
                                    generalDateText(rows[QStringLiteral("NoticeDate")]),
                                    !rows[QStringLiteral("ClearDate")].isNull()};
    }
    return notices;
}

bool DischargeNotices::HasPendingRequests(const QString &idNum, const QString &revenueId)
{
    const db::Recordset rows
        = m_connection.call(QStringLiteral("RADIOLOGY..spRadio_PendingRequestPatient"), {idNum, revenueId});
    // A single returned row is enough to count as pending; its contents are not read.
    return rows.State() != 0 && !rows.Eof();
}

std::optional<qint64> DischargeNotices::waitingCount()
{
    const db::Recordset rows = m_connection.call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"));
    if (rows.State() == 0 || rows.Eof()) {
        return std::nullopt;
    }
    // Only the first row's recCount is read.
    return rows[QStringLiteral("recCount")].toInteger();
}

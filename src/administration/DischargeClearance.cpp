// The clearance window's reads and its write.
#include "administration/DischargeClearance.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/value/Format.h"

namespace {

// The field name is taken as Latin-1 to look up the column of the current row.
QString text(const db::Recordset &row, const char *field)
{
    return row[QLatin1String(field)].toString();
}

// A null column gives "" instead of a formatted date; any other value is formatted from its
// wall-clock time.
QString generalDateText(const db::Recordset &row, const char *field)
{
    const Value value = row[QLatin1String(field)];
    return value.isNull() ? QString() : format::generalDate(value.wallClock());
}

} // namespace

DischargeClearance::DischargeClearance(db::Connection &connection)
    : m_connection(connection)
{ }

// The idNum is sent as given, untrimmed, unlike charges().
std::optional<DischargeNoticeDetails> DischargeClearance::notice(const QString &idNum)
{
    const db::Recordset row
        = m_connection.call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticePatient"), {idNum});
    // A closed recordset or one without a row means the admission has no notice.
    if (row.State() == 0 || row.Eof()) {
        return std::nullopt;
    }
    // The initialisation is positional, so the order of these texts must follow the field order of
    // DischargeNoticeDetails. The clearance fields start empty and are set below.
    DischargeNoticeDetails notice {text(row, "HospNum"),
                                   text(row, "IdNum"),
                                   generalDateText(row, "AdmDate"),
                                   text(row, "RoomID"),
                                   text(row, "Doctor"),
                                   text(row, "LastName"),
                                   text(row, "FirstName"),
                                   text(row, "MiddleName"),
                                   generalDateText(row, "NoticeDate"),
                                   generalDateText(row, "OrderedDate"),
                                   text(row, "DischargeNurse"),
                                   text(row, "Remarks"),
                                   std::nullopt,
                                   std::nullopt,
                                   QString()};
    // Clear remarks are read only when a clear date exists, so remarks stored without a date stay
    // "".
    if (!row[QStringLiteral("ClearDate")].isNull()) {
        notice.clearDate = generalDateText(row, "ClearDate");
        notice.clearRemarks = text(row, "ClearRemarks");
    }
    // The clearing user is checked on its own, so it can be set even when ClearDate is null.
    if (!row[QStringLiteral("UserID")].isNull()) {
        notice.clearedBy = text(row, "UserID");
    }
    return notice;
}

db::Recordset DischargeClearance::charges(const QString &idNum)
{
    // Only this read trims the number; notice() and clear() pass it as given.
    return m_connection.call(QStringLiteral("Nuclear..spNuclear_GetForDischargePatientChages"), {idNum.trimmed()});
}

bool DischargeClearance::clear(const QString &idNum, const QString &employeeCode, const QString &remarks)
{
    QString stored = remarks;
    // Every apostrophe in the remarks becomes a backquote before the call; the caller's text is
    // left unchanged.
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    db::Transaction transaction(m_connection);
    const db::Recordset cleared = m_connection.call(QStringLiteral("Nuclear..spNuclear_ClearPatientForDischarge"),
                                                    {idNum, employeeCode, stored});
    // Whether a row came back is read before the commit, so the answer reflects what the procedure
    // returned inside the transaction.
    const bool recorded = cleared.State() != 0 && !cleared.Eof();
    transaction.commit();
    return recorded;
}

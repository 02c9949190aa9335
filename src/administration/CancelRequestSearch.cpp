// The cancellation search's reads.
#include "administration/CancelRequestSearch.h"

#include "platform/db/Connection.h"

#include <optional>

namespace {

// A request number as the number it is; none for a text that is not one.
std::optional<qint64> requestNumber(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok && number > 0 ? std::optional<qint64>(number) : std::nullopt;
}

QString textOf(const db::Recordset &rows, const char *column)
{
    return rows.field(QLatin1String(column)).toString();
}

// The line and its description by revenue: the doctor's name for "MD", the exam's for "NU", the
// item's for "MN"; lines without an item code or amount are left out.
const QString LineStatement
    = QStringLiteral("SELECT A.ItemID, case isnull(A.RevenueID,'') "
                     "When 'MD' then C.LastName + ', ' + C.FirstName + ' ' + C.MiddleName "
                     "When 'NU' then B.NucExam "
                     "When 'MN' then D.ItemName "
                     "End as NucExam, A.Quantity, A.Amount,A.Revenueid FROM Nuclear..tbNucMaster A "
                     "LEFT OUTER JOIN BUILD_FILE..tbCoNucExam B on A.ItemID = B.NucExamID "
                     "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor C on A.ItemID = C.DoctorID "
                     "LEFT OUTER JOIN INVENTORY..tbInvMaster D on A.ItemID = D.ItemID "
                     "Where A.Itemid <> '' and A.Amount <> '0.0' and A.refNum = ? and A.Requestnum = ?");

} // namespace

const QStringList CancelRequestSearch::Kinds {QStringLiteral("LastName"), QStringLiteral("Hosp.No."),
                                              QStringLiteral("Adm.No."), QStringLiteral("Reference No.")};

CancelRequestSearch::CancelRequestSearch(db::Connection &connection)
    : m_connection(connection)
{ }

int CancelRequestSearch::modeOf(int kindIndex)
{
    return kindIndex >= 0 && kindIndex < Kinds.size() ? kindIndex + 1 : 1;
}

db::Recordset CancelRequestSearch::find(int kindIndex, const QString &text)
{
    return m_connection.call(QStringLiteral("sp_Nuclear_GetCancelRequest_new"),
                             {text.trimmed(), Value(qint64(modeOf(kindIndex)))});
}

std::optional<CancelRequestHeader> CancelRequestSearch::header(const QString &requestNum)
{
    const QString key = requestNum.trimmed();
    if (!requestNumber(key)) {
        return std::nullopt;
    }
    db::Recordset rows = m_connection.call(QStringLiteral("sp_Nuclear_getCancelRequest_new"), {key, Value(qint64(4))});
    // Mode 4 also finds by reference: only the row of this very request number is its header.
    std::optional<CancelRequestHeader> header;
    for (; rows.State() != 0 && !rows.Eof(); rows.MoveNext()) {
        if (textOf(rows, "RequestNum") != key) {
            continue;
        }
        header = CancelRequestHeader {
            textOf(rows, "Adm. No."),        textOf(rows, "Last Name"), textOf(rows, "First Name"),
            textOf(rows, "Middle Name"),     textOf(rows, "Hosp. No."), textOf(rows, "RefNum"),
            textOf(rows, "RoomID"),          textOf(rows, "RevenueID"), textOf(rows, "RequestNum"),
            textOf(rows, "NurseRequestNum"), textOf(rows, "ItemID"),    textOf(rows, "Trans. Date")};
        break;
    }
    if (rows.State() != 0) {
        rows.Close();
    }
    return header;
}

db::Recordset CancelRequestSearch::lines(const QString &refNum, const QString &requestNum)
{
    const std::optional<qint64> number = requestNumber(requestNum);
    return m_connection.execute(LineStatement, {refNum, number ? Value(*number) : Value()});
}

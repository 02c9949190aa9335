// What a result form opens with.
#include "results/ResultOpening.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

ResultOpening ResultOpening::read(db::Connection &connection, const QString &mode, const QString &requestNum,
                                  const QString &savedStatement)
{
    ResultOpening opening;
    opening.m_mode = mode;
    // Any other mode returns with the default outcome, NotAMode, and the connection is never used.
    if (mode != QLatin1String("R") && mode != QLatin1String("C")) {
        return opening;
    }
    db::Recordset request = connection.call(QStringLiteral("sp_Nuclear_ResultEntry"), {requestNum});
    // A closed recordset (State 0) is treated like a procedure that returned no row.
    if (request.State() == 0 || request.Eof()) {
        opening.m_outcome = Outcome::NoRequest;
        return opening;
    }
    opening.m_request = ResultRow(request);
    request.Close();

    // The saved result is looked up only when the request's status is "W". Otherwise m_saved stays
    // empty.
    if (opening.m_request.text(QStringLiteral("requeststatus")) == QLatin1String("W")) {
        db::Recordset saved = connection.open(savedStatement, {requestNum.trimmed()});
        if (!saved.Eof()) {
            opening.m_saved = ResultRow(saved);
        }
        saved.Close();
    }
    // For example, mode "C" on a request whose status is not "W" ends as NothingToCancel, while
    // mode "R" on it opens as a new entry.
    opening.m_outcome = opening.cancellation() && !opening.m_saved ? Outcome::NothingToCancel : Outcome::Open;
    return opening;
}

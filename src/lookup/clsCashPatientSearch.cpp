// The walk-in (cash) patient search.
#include "lookup/clsCashPatientSearch.h"

#include "platform/db/Recordset.h"

namespace {
const QString Procedure = QStringLiteral("spGlobal_CashPatient");
const QString ByLastName = QStringLiteral("0");
const QString ByNumber = QStringLiteral("1");
} // namespace

bool clsCashPatientSearch::ValidatePatient(const QString &text, bool allowList)
{
    // This query only counts the last-name matches; its rows are never loaded. It runs even when
    // allowList is false.
    if (query(Procedure, {ByLastName, text}).RecordCount() == 0 || !allowList) {
        return false;
    }
    const std::optional<QString> code
        = pickPatient(QStringLiteral("Walk In Patients"), text, QStringLiteral("spGlobal_CashPatient '#2','#3'"), true);
    if (!code) {
        return false;
    }
    // The chosen number is searched again (ByNumber), so the properties come from that single row.
    fillPatient(query(Procedure, {ByNumber, *code}));
    return true;
}

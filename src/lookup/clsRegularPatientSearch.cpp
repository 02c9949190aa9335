// The regular patient search.
#include "lookup/clsRegularPatientSearch.h"

#include "platform/db/Recordset.h"

namespace {
const QString Procedure = QStringLiteral("spGlobal_RegularPatients");
const QString ByNumber = QStringLiteral("1");
} // namespace

bool clsRegularPatientSearch::ValidatePatient(const QString &text, bool allowList)
{
    {
        // The first value is empty, then ByNumber, then the text.
        const db::Recordset byNumber = query(Procedure, {QString(), ByNumber, text});
        if (byNumber.RecordCount() == 1) {
            fillPatient(byNumber);
            return true;
        }
    }
    // Zero or several matches end here when listing is not allowed.
    if (!allowList) {
        return false;
    }
    // The picker opens even when the number search found nothing.
    const std::optional<QString> code = pickPatient(QStringLiteral("Regular Patients"), text,
                                                    QStringLiteral("spGlobal_RegularPatients '#1','#2','#3'"), false);
    if (!code) {
        return false;
    }
    // This reload passes "0" as the first value, where the direct search above passes an empty
    // string.
    fillPatient(query(Procedure, {QStringLiteral("0"), ByNumber, *code}));
    return true;
}

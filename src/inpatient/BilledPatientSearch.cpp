// The billed-patient search of the late charges.
#include "inpatient/BilledPatientSearch.h"

#include "platform/value/Format.h"

#include <algorithm>

// These are the combo box texts; their position in the box gives the index passed to list.
const QString BilledPatientSearch::LastName = QStringLiteral("Last Name");
const QString BilledPatientSearch::AdmissionNumber = QStringLiteral("Admission #");

namespace {

// Empty text is false, and only ASCII 0-9 count, so "12a" and "" are both looked up in the
// out-patient table.
bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

BilledPatientSearch::BilledPatientSearch(const db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset BilledPatientSearch::list(int kindIndex, const QString &text)
{
    // The second parameter is "1" only for index 1, the admission number; any other index sends
    // "0".
    return m_connection.call(QStringLiteral("RADIOLOGY..spGlobal_BilledPatients"),
                             {text, QString::number(kindIndex == 1 ? 1 : 0)});
}

bool BilledPatientSearch::IsLateChargesClosed(const QString &idNum)
{
    const QString sql = isDigits(idNum)
        ? QStringLiteral("Select Latecharges from Patient_data..tbPatient where idnum = ?")
        : QStringLiteral("Select Latecharges from Patient_data..tboutPatient where idnum = ?");
    db::Recordset flag = m_connection.open(sql, {idNum});
    // No account under that number means it does not refuse late charges.
    if (flag.Eof()) {
        return false;
    }
    const Value lateCharges = flag[QStringLiteral("LateCharges")];
    return !lateCharges.isNull() && !lateCharges.toBool();
}

QString BilledPatientSearch::age(const QString &listedAge, const QString &birthDate)
{
    // A listed age that evaluates to zero goes to the laboratory: "0" is looked up, while "45"
    // comes back unchanged.
    if (!format::val(listedAge).isZero()) {
        return listedAge;
    }
    db::Recordset age = m_connection.call(QStringLiteral("Laboratory..Lab_GetAge"), {birthDate});
    return age.Eof() ? QStringLiteral("0") : age[QStringLiteral("Age")].toString();
}

// The chart component's admission object.
#include "platform/suite/ChartAdmission.h"

#include "platform/suite/ComponentCall.h"

namespace Corvane_Chart {

clsAdmission::clsAdmission(std::shared_ptr<db::Connection> connection)
    : m_connection(std::move(connection))
{ }

// The number is trimmed before the read. The fields come from the first row returned.
bool clsAdmission::OpenAdmission(const QString &idNum)
{
    db::Recordset admission
        = suite::componentCall(m_connection, QStringLiteral("PATIENT_DATA..spChart_Admission"), {idNum.trimmed()});
    // No row: the object is replaced by a fresh one on the same connection, which empties every
    // admission field.
    if (admission.Eof()) {
        *this = clsAdmission(m_connection);
        return false;
    }
    m_idNum = admission[QStringLiteral("IdNum")].toString();
    m_hospNum = admission[QStringLiteral("HospNum")].toString();
    m_admissionDate = admission[QStringLiteral("AdmDate")].toDateTime();
    m_billingDate = admission[QStringLiteral("BillingDate")].toDateTime();
    return true;
}

} // namespace Corvane_Chart

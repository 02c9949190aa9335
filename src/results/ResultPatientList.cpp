// Where the two result patient lists find their patients and exams.
#include "results/ResultPatientList.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The constructor is private, so requests() and results() are the only lists. Each pairs a patient
// procedure with the exam procedure of the same kind.
ResultPatientList::ResultPatientList(const QString &patientProcedure, const QString &examProcedure)
    : m_patientProcedure(patientProcedure)
    , m_examProcedure(examProcedure)
{ }

ResultPatientList ResultPatientList::requests()
{
    return ResultPatientList(QStringLiteral("sp_Nuclear_RequestMaster"), QStringLiteral("sp_Nuclear_getRequest"));
}

ResultPatientList ResultPatientList::results()
{
    return ResultPatientList(QStringLiteral("sp_Nuclear_ResultMaster"), QStringLiteral("sp_Nuclear_GetResult"));
}

QStringList ResultPatientList::patientColumns()
{
    // These are the titles of the four columns in the order both patient procedures return them.
    return {QStringLiteral("Hosp. No."), QStringLiteral("Last Name"), QStringLiteral("First Name"),
            QStringLiteral("Middle Name")};
}

db::Recordset ResultPatientList::findPatients(db::Connection &connection, const QString &text) const
{
    // The procedure gets one value, the trimmed text, so " 1234 " arrives as "1234".
    return connection.call(m_patientProcedure, {text.trimmed()});
}

db::Recordset ResultPatientList::examsOf(db::Connection &connection, const QString &hospNum) const
{
    // The hospital number is trimmed the same way before it is passed as the procedure's only
    // value.
    return connection.call(m_examProcedure, {hospNum.trimmed()});
}

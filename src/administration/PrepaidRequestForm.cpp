// The prepaid request form window's work.
#include "administration/PrepaidRequestForm.h"

#include "administration/PrepaidRequests.h"
#include "core/ReportRoutines.h"
#include "platform/db/Connection.h"

const QString PrepaidRequestForm::TemplateName = QStringLiteral("NucRequestForm.rpt");

PrepaidRequestForm::PrepaidRequestForm(db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset PrepaidRequestForm::exams(const QString &idNumber, const QString &csNumber)
{
    // Both numbers go to the procedure as given, untrimmed.
    return m_connection.call(QStringLiteral("NUCLEAR..sp_Nuclear_RequestFormInfo"), {idNumber, csNumber});
}

bool PrepaidRequestForm::exists(const QString &idNumber, const QString &csNumber)
{
    // The request is found by the reference alone. The answer is true only when its patient number
    // equals the trimmed idNumber, ignoring case, so " ab12 " matches "AB12".
    const std::optional<PrepaidPatient> patient = PrepaidRequests(m_connection).patient(csNumber);
    return patient && patient->idNum.compare(idNumber.trimmed(), Qt::CaseInsensitive) == 0;
}

report::PrintResult PrepaidRequestForm::print(const QString &csNumber, const QString &userName)
{
    // The reference is trimmed once and used for both the form and the status update, so both name
    // the same request.
    const QString reference = csNumber.trimmed();
    OpenReportFile(ReportPath(TemplateName), QStringLiteral("NUCLEAR"), {reference, userName});
    ShowReport(false, QStringLiteral("Charge Slip Printing"), true);
    const report::PrintResult printed = LastDirectPrint();
    // The status is updated only after the print has returned; if a print error throws, this line
    // is not reached.
    m_connection.call(QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidUpdatePrintStatus"), {reference});
    return printed;
}

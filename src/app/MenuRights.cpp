// The menu items' rights ids.
#include "app/MenuRights.h"

#include <QHash>

QString MenuRights::rightsId(const QString &menuName)
{
    // Built once on the first call. Several items share an id: both OPD entries share "2", the two
    // monthly reports and the requesting-doctor report share "13", and both daily income reports
    // share "15". Lookup is case-sensitive, and a name not in the table gets an empty QString from
    // value(), which means no check.
    static const QHash<QString, QString> table {
        {QStringLiteral("mnuAssessment"), QStringLiteral("1")},
        {QStringLiteral("mnuOPDCashEntry"), QStringLiteral("2")},
        {QStringLiteral("mnuOPDChargeEntry"), QStringLiteral("2")},
        {QStringLiteral("mnuInRequest"), QStringLiteral("3")},
        {QStringLiteral("mnuResultEntry"), QStringLiteral("4")},
        {QStringLiteral("mnuResultEditing"), QStringLiteral("5")},
        {QStringLiteral("mnuResultCancellation"), QStringLiteral("6")},
        {QStringLiteral("mnuCancellation"), QStringLiteral("7")},
        {QStringLiteral("mnuReprintChargeSlip"), QStringLiteral("8")},
        {QStringLiteral("mnuAssessmentStatus"), QStringLiteral("9")},
        {QStringLiteral("mnuLedger"), QStringLiteral("10")},
        {QStringLiteral("mnuWalkIn"), QStringLiteral("11")},
        {QStringLiteral("mnuAuditReport"), QStringLiteral("12")},
        {QStringLiteral("mnuMonthlyByDate"), QStringLiteral("13")},
        {QStringLiteral("mnuMonthlyByExam"), QStringLiteral("13")},
        {QStringLiteral("mnuRequestingDoctorReport"), QStringLiteral("13")},
        {QStringLiteral("mnuStatisticalReport"), QStringLiteral("14")},
        {QStringLiteral("mnuDailyIncomeOPDIPD"), QStringLiteral("15")},
        {QStringLiteral("mnuDailyIncomeCashPatient"), QStringLiteral("15")},
        {QStringLiteral("mnuCancelledProcedures"), QStringLiteral("16")},
        {QStringLiteral("mnuNucExams"), QStringLiteral("17")},
    };
    return table.value(menuName);
}

// One charge line of a request or an assessment.
#include "core/ChargeLine.h"

bool ChargeLine::isFeeDepartment(const QString &department)
{
    const QString dept = department.trimmed();
    return dept == QLatin1String("MD") || dept == QLatin1String("FN");
}

QString ChargeLine::assessmentClass(const QString &department)
{
    return department.trimmed() == QLatin1String("NU") ? QStringLiteral("NU") : QStringLiteral("MD");
}

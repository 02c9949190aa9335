// The texts a result form composes.
#include "results/ResultTexts.h"

#include "platform/value/Format.h"
#include "results/ResultRow.h"

namespace ResultTexts {

QString patientName(const ResultRow &request)
{
    QString name = request.text(QStringLiteral("LastName"));
    if (!request.isNull(QStringLiteral("FirstName"))) {
        name += QStringLiteral(", ") + request.text(QStringLiteral("FirstName"));
    }
    if (!request.isNull(QStringLiteral("MiddleName"))) {
        name += QLatin1Char(' ') + request.text(QStringLiteral("MiddleName"));
    }
    return name;
}

QString procedureCaption(const ResultRow &request)
{
    QString caption = request.text(QStringLiteral("ItemID"));
    if (!request.isNull(QStringLiteral("NucExam"))) {
        caption += QLatin1Char(' ') + request.text(QStringLiteral("NucExam"));
    }
    return caption;
}

QString doctorName(const QString &lastName, const QString &firstName, const QString &middleName)
{
    // Empty parts are still joined, so an empty middle name leaves a trailing blank, as in "DR.
    // LAST,FIRST ".
    return QStringLiteral("DR. ") + lastName + QLatin1Char(',') + firstName + QLatin1Char(' ') + middleName;
}

QString caseNumberPrefix(const QDate &today)
{
    // The year is taken modulo 100 and padded to two digits with zeros, so 2005 gives "05-".
    return QStringLiteral("%1-").arg(today.year() % 100, 2, 10, QLatin1Char('0'));
}

QDateTime resultDateTime(const QDate &picked, const QTime &now)
{
    // Rebuilding the time from hour, minute and second drops the milliseconds, so a current time
    // of 14:07:09.532 gives 14:07:09 on the picked date.
    return QDateTime(picked, QTime(now.hour(), now.minute(), now.second()));
}

QString resultDateTimeText(const QDateTime &when)
{
    return format::shortDate(when.date()) + QLatin1Char(' ') + format::longTime(when.time());
}

QString functionalParameter(const QString &resting, const QString &stress)
{
    return resting + QLatin1Char('|') + stress;
}

QPair<QString, QString> functionalParameterValues(const QString &saved)
{
    // The split keeps empty pieces, so an empty saved text gives one empty piece and both values
    // come back empty; "|60" gives resting "" and stress "60".
    const QStringList pieces = saved.split(QLatin1Char('|'));
    // value() returns an empty string past the list's end, which is how text with no "|" yields an
    // empty stress value.
    return {pieces.value(0), pieces.value(1)};
}

} // namespace ResultTexts

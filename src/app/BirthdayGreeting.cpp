// The birthday check: month and day of the stored birth date against today's.
#include "app/BirthdayGreeting.h"

#include "platform/db/Connection.h"
#include "platform/value/Format.h"
#include "platform/value/Value.h"

QString BirthdayGreeting::text()
{
    return QStringLiteral("Happy BirthDay!!!");
}

bool BirthdayGreeting::isBirthday(const Value &birthDate, const QDate &today)
{
    const QDate born = birthDate.toDate();
    if (!born.isValid()) {
        return false;
    }
    // "mm/dd/yy": the first five characters are the month and the day.
    return format::mmddyy(born).left(5) == format::mmddyy(today).left(5);
}

QString BirthdayGreeting::greetingFor(db::Connection &connection, const QString &employeeCode, const QDate &today)
{
    db::Recordset row
        = connection.execute(QStringLiteral("SELECT BirthDate FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
                             {employeeCode.trimmed()});
    const bool birthday = !row.Eof() && isBirthday(row[QStringLiteral("BirthDate")], today);
    row.Close();
    return birthday ? text() : QString();
}

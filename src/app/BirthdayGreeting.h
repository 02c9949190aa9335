// The status bar's birthday greeting for the signed-in employee.
#pragma once

#include <QDate>
#include <QString>

class Value;

namespace db {
class Connection;
}

class BirthdayGreeting
{
public:
    static QString text(); // "Happy BirthDay!!!"

    // Whether a stored birth date falls on today's month and day, whatever the year; false for a
    // value that is not a date.
    static bool isBirthday(const Value &birthDate, const QDate &today);
    // The greeting for an employee (the code without surrounding blanks) on a day: the text, or ""
    // when the employee has no row, no date or another birthday.
    static QString greetingFor(db::Connection &connection, const QString &employeeCode, const QDate &today);
};

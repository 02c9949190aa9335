// The texts a result form composes: the patient's name, the procedure caption, a picked doctor's
// name, the case-number prefix, the result's date and time, and a functional parameter's text.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>

class ResultRow;

namespace ResultTexts {

// "LAST, FIRST MIDDLE"; a null first name drops its ", ", a null middle name its " ".
QString patientName(const ResultRow &request);
// "CODE NAME"; a null exam name drops its " ".
QString procedureCaption(const ResultRow &request);
// A doctor picked in the doctor look-up: "DR. LAST,FIRST MIDDLE" (no blank after the comma).
QString doctorName(const QString &lastName, const QString &firstName, const QString &middleName);
// The last two digits of the year and "-": "26-".
QString caseNumberPrefix(const QDate &today);
// The result's date and time: the picked date at the current time of day, to the second.
QDateTime resultDateTime(const QDate &picked, const QTime &now);
// That date and time as the save call gets it: the workstation's short date, a blank and the time
// with seconds ("12/5/2026 2:07:09 PM" on a United States workstation).
QString resultDateTimeText(const QDateTime &when);

// A functional parameter of a perfusion study as it is saved: its resting value, "|" and its stress
// value ("|" when both are empty).
QString functionalParameter(const QString &resting, const QString &stress);
// A saved functional parameter's resting and stress values: the pieces before and after the first
// "|"; a later "|" and what follows it are dropped; text without "|" is the resting value alone.
QPair<QString, QString> functionalParameterValues(const QString &saved);

} // namespace ResultTexts

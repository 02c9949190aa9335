// Every display and call-text format the program uses, in one place.
#pragma once

#include "platform/value/Money.h"
#include "platform/value/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace format {

// "0.00": two decimals, no thousands separator ("1543.21", "0.00", "-5.00").
QString fixed2(Money amount);
// "##,###.00": thousands separators, two decimals, zero shows ".00".
QString thousands(Money amount);
// "#,##0.00": the one display format of money on screen where no other is fixed (lists, totals,
// reports): thousands separators, two decimals, zero shows "0.00".
QString money(Money amount);
// A value as a list shows it: money (a decimal value) through money(), anything else as its text.
QString shown(const Value &value);
// Plain number text, as numbers go into call texts ("1500", "2.5", "1543.2125").
QString plain(Money amount);
// Val: the leading number of a text (blanks skipped, stops at the first other character); 0 if none.
// A number beyond the range of money throws std::overflow_error.
Money val(const QString &text);

QString mmddyyyy(const QDate &date); // "mm/dd/yyyy"  12/05/2026
QString yyyymmdd(const QDate &date); // "yyyy/mm/dd"  2026/12/05
QString mmddyy(const QDate &date); // "mm/dd/yy"    12/05/26
QString mmddyyyyhhmm(const QDateTime &when); // "MM/dd/yyyy hh:mm", 24-hour clock
QString mmddyyyyhhmmssAMPM(const QDateTime &when); // "mm/dd/yyyy hh:mm:ss AMPM" 12/05/2026 02:07:09 PM
QString yyyymmddhhmmss(const QDateTime &when); // "yyyy-MM-dd HH:mm:ss" 2026-12-05 14:07:09
QString hhmmAMPM(const QDateTime &when); // "hh:mmAM/PM"  02:07PM
QString shortDate(const QDate &date); // the workstation's short date, four-digit year (en_US 12/5/2026)
QString shortDatePattern(); // that short date as a Qt pattern (en_US "M/d/yyyy"), for date pickers
QString longTime(const QTime &time); // "h:mm:ss AM"  2:07:09 PM
QString generalDate(const QDateTime &when); // short date and long time; no time at midnight

// Reads a date text the program produces: "mm/dd/yyyy hh:mm:ss AM", the short date
// (with or without a time), "mm/dd/yyyy", "mm/dd/yy", "yyyy/mm/dd" and ISO-8601; nullopt for anything
// else. A time of day alone gives that time on 12/30/1899, as the general date writes it.
std::optional<QDateTime> parseDateTime(const QString &text);

} // namespace format

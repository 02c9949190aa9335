// How values are stored in the stand-in's tables, and how they read back by a column's declared type.
//
// DECIMAL/MONEY hold INTEGER millionths; DATETIME holds ISO text "YYYY-MM-DD HH:MM:SS"; BIT holds 0/1.
// A stored value is a QVariant: null, qlonglong, double, QString or QByteArray (SQLite's storage classes).
#pragma once

#include "platform/value/Value.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace hospitaldb {

class TextBlocks;

enum class ColumnType { Unknown, Text, Integer, Money, DateTime, Bit };

// Types given to result columns the engine cannot type (expressions such as SUM(Amount)),
// by column name in lower case.
using ColumnTypes = QHash<QString, ColumnType>;

// The type a declared column type names ("VARCHAR(20)" is Text, "MONEY" Money, "" Unknown).
ColumnType columnTypeFromDeclaration(const QString &declared);

// A stored value as the program reads it from a column of the given type. A column of
// unknown type (an expression) gives integers, exact decimals for reals, dates for ISO
// date-time texts and texts for the rest.
Value toValue(const QVariant &stored, ColumnType type);
// The same for a stored integer and a stored text, for a reader that has the engine's own value and
// converts it once, without a QVariant between.
Value integerToValue(qint64 stored, ColumnType type);
Value textToValue(const QString &stored, ColumnType type);
// textToValue for a text the engine holds as UTF-8, read without a text between where the type allows
// (a stored date-time, a one-character code); a text that becomes the value is decoded into `texts`
// where given.
Value utf8ToValue(QByteArrayView utf8, ColumnType type, TextBlocks *texts = nullptr);

// The stored form of a value written to a column of the given type; throws EngineError
// (ConversionFailed) when the value cannot be one of that type. Unknown keeps the value's
// own kind: Money as millionths, a date as ISO text, a Boolean as 0/1.
QVariant toStored(const Value &value, ColumnType type);

// "YYYY-MM-DD HH:MM:SS", the stored form of a date-time.
QString isoText(const QDateTime &when);
// Reads the program's date texts and ISO; nullopt when the text is none of them.
std::optional<QDateTime> readDateText(const QString &text);
// Reads a money text ("1,500.00", "2.5", " 12 ", "" as zero); nullopt when it is not a number.
std::optional<Money> readMoneyText(const QString &text);

} // namespace hospitaldb

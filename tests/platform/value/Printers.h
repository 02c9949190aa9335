// Readable GoogleTest output for Qt texts, dates and money.
#pragma once

#include "platform/value/Money.h"

#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDateTime &when, std::ostream *os)
{
    *os << when.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(Money amount, std::ostream *os)
{
    *os << amount.plainText().toStdString();
}

// Money from its text, for tables of cases.
inline Money money(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

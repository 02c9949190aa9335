// Amounts as a clerk enters them into a money box or an amount cell: what is taken and what is refused.
#pragma once

#include "platform/value/Money.h"

#include <QString>
#include <QStringView>
#include <optional>

class AmountEntry
{
public:
    // Every amount entered lies below this: 10,000,000.00.
    static Money ceiling();

    // An entered amount: digits with at most two decimals, the whole part either plain ("1500") or
    // grouped by commas in threes ("1,500"), blanks around it ignored; non-negative and below the
    // ceiling. An empty text is no amount (nullopt), as is anything else.
    static std::optional<Money> parse(QStringView text);
    // Characters an amount can be written with: the digits, the decimal point and the comma.
    static bool isAmountCharacter(QChar c);
    // The message that refuses a text for the box or cell called `name`.
    static QString refusal(const QString &name, const QString &text);
};

// The prices and amounts of a charge line: exam rates by room class, the STAT price, line amounts,
// typed amounts, quantities and the gross total, as exact money and as the texts the grid shows.
#pragma once

#include "platform/value/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Corvane_Catalog {
struct clsNuclearExamRecord;
}

class LinePricing
{
public:
    // The STAT factor: 1.25 times the routine price.
    static Money statFactor();

    // The exam's rate for the patient's room class: "A" RateA ... "E" RateE; any other class 0.
    static Money examRate(const Corvane_Catalog::clsNuclearExamRecord &exam, const QString &roomClass);
    // The exact STAT price of a routine price.
    static Money statPrice(Money routine);

    // The price a chosen type gives a line, as plain number text ("1250", "1543.2125"); nullopt when
    // the type leaves the price as it is. Only a line with a routine price is re-priced: "NU" at
    // 1.25 times it for "STAT" and at it for any other type, "MD" and "FN" at it; lines of other
    // departments, and lines without a routine price (package, ward, stock and fee lines), keep theirs.
    static std::optional<QString> typePrice(const QString &department, const QString &type,
                                            const QString &routinePrice);

    // Price times quantity (the leading number of each text, 0 for none) as "0.00".
    static QString lineAmount(const QString &price, const QString &quantity);
    // A typed amount as "0.00" ("" is 0.00); nullopt when the text is no amount a clerk may enter
    // (AmountEntry: negative, more than two decimals, 10,000,000.00 or more, not a number).
    static std::optional<QString> typedAmount(const QString &text);
    // The sum of the amounts (leading numbers) as "0.00".
    static QString grossTotal(const QStringList &amounts);
    // A stock item's selling price as the grid shows it: plain number text ("850", "12.5"), or
    // "0.00" where a form shows fixed decimals.
    static QString sellingPrice(Money price, bool fixedDecimals);

    // A quantity as typed: a whole number from 1 to 999 in digits only; nullopt otherwise.
    static std::optional<int> quantity(const QString &text);
    // Professional or reader's fee departments ("MD", "FN"): no price, no quantity, a typed amount.
    static bool isFeeDepartment(const QString &department);
};

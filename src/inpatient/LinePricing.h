// The prices and amounts of a charge line in exact money: exam rates by room class, the STAT price,
// the price a line's type gives it, line amounts, typed amounts and quantities.
#pragma once

#include "platform/value/Money.h"

#include <QString>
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

    // The price a chosen type gives a line; nullopt when the type leaves the price as it is. "MD" and
    // "FN" lines take their routine price, 0 without one. Otherwise only a line with a routine price is
    // re-priced: "NU" at 1.25 times it for "STAT" and at it for any other type; lines of other
    // departments, and lines without a routine price (package, ward and stock lines), keep theirs.
    static std::optional<Money> typePrice(const QString &department, const QString &type,
                                          std::optional<Money> routinePrice);

    // Price times quantity, to the centavo (half away from zero), as a line shows and bills it.
    static Money lineAmount(Money price, int quantity);
    // A typed amount ("" is 0); nullopt when the text is no amount a clerk may enter (AmountEntry:
    // negative, more than two decimals, 10,000,000.00 or more, not a number).
    static std::optional<Money> typedAmount(const QString &text);
    // A quantity as typed: a whole number from 1 to 999 in digits only; nullopt otherwise.
    static std::optional<int> quantity(const QString &text);
};

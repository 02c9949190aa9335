// Charge line prices and amounts in exact money.
#include "inpatient/LinePricing.h"

#include "core/ChargeLine.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/value/AmountEntry.h"
#include "platform/value/Format.h"

namespace {

// The number of decimals a line amount is rounded to; lineAmount passes it to Money::rounded.
constexpr int Centavos = 2;
constexpr int QuantityDigits = 3;

} // namespace

// Built from micros, so the factor stays exact: 1250000 micros is the 1.25 the header names.
Money LinePricing::statFactor()
{
    return Money::fromMicros(1250000);
}

Money LinePricing::examRate(const Corvane_Catalog::clsNuclearExamRecord &exam, const QString &roomClass)
{
    // Blanks and case are ignored, so " b" picks RateB. Anything other than one of the five
    // letters, the "OPD" class included, falls through to 0.
    const QString letter = roomClass.trimmed().toUpper();
    if (letter == QLatin1String("A")) {
        return exam.RateA;
    }
    if (letter == QLatin1String("B")) {
        return exam.RateB;
    }
    if (letter == QLatin1String("C")) {
        return exam.RateC;
    }
    if (letter == QLatin1String("D")) {
        return exam.RateD;
    }
    if (letter == QLatin1String("E")) {
        return exam.RateE;
    }
    return Money();
}

Money LinePricing::statPrice(Money routine)
{
    return routine.times(statFactor());
}

std::optional<Money> LinePricing::typePrice(const QString &department, const QString &type,
                                            std::optional<Money> routinePrice)
{
    const QString dept = department.trimmed();
    // A fee has no routine price of its own: the type sets its price to 0, and its amount is typed.
    if (ChargeLine::isFeeDepartment(dept)) {
        // A fee keeps whatever routine price it was given; without one it is priced 0, not left as
        // it is.
        return routinePrice.value_or(Money());
    }
    if (!routinePrice) {
        return std::nullopt;
    }
    if (dept == QLatin1String("NU")) {
        // The comparison trims but does not fold case. For example, routine 800 with "STAT" gives
        // 800 × 1.25 = 1000, while "stat" keeps 800.
        return type.trimmed() == QLatin1String("STAT") ? statPrice(*routinePrice) : *routinePrice;
    }
    return std::nullopt;
}

Money LinePricing::lineAmount(Money price, int quantity)
{
    // The product is rounded only once, after multiplying. For example, 33.335 × 3 = 100.005,
    // which becomes 100.01.
    return price.times(Money::fromInteger(quantity)).rounded(Centavos);
}

std::optional<Money> LinePricing::typedAmount(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return Money();
    }
    return AmountEntry::parse(text);
}

std::optional<int> LinePricing::quantity(const QString &text)
{
    const QString digits = text.trimmed();
    // The length check comes before the digit scan, so "1000" fails on size alone. Leading zeros
    // count toward the three digits: "007" is 7.
    if (digits.isEmpty() || digits.size() > QuantityDigits) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    const int value = digits.toInt();
    // Only digits reach this point, so no sign is possible; this check rejects "0", "00" and
    // "000".
    if (value < 1) {
        return std::nullopt;
    }
    return value;
}

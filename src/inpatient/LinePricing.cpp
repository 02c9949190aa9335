// Charge line prices and amounts in exact money.
#include "inpatient/LinePricing.h"

#include "platform/value/AmountEntry.h"
#include "platform/value/Format.h"
#include "platform/suite/CatalogLookup.h"

namespace {

const QString Nuclear = QStringLiteral("NU");
const QString Stat = QStringLiteral("STAT");

} // namespace

Money LinePricing::statFactor()
{
    return Money::fromMicros(1250000);
}

Money LinePricing::examRate(const Corvane_Catalog::clsNuclearExamRecord &exam, const QString &roomClass)
{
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

std::optional<QString> LinePricing::typePrice(const QString &department, const QString &type,
                                              const QString &routinePrice)
{
    if (routinePrice.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const Money routine = format::val(routinePrice);
    const QString dept = department.trimmed();
    if (dept == Nuclear) {
        return format::plain(type.trimmed() == Stat ? statPrice(routine) : routine);
    }
    if (isFeeDepartment(dept)) {
        return format::plain(routine);
    }
    return std::nullopt;
}

QString LinePricing::lineAmount(const QString &price, const QString &quantity)
{
    return format::fixed2(format::val(price).times(format::val(quantity)));
}

std::optional<QString> LinePricing::typedAmount(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return format::fixed2(Money());
    }
    const std::optional<Money> amount = AmountEntry::parse(text);
    if (!amount) {
        return std::nullopt;
    }
    return format::fixed2(*amount);
}

QString LinePricing::grossTotal(const QStringList &amounts)
{
    Money sum;
    for (const QString &amount : amounts) {
        sum += format::val(amount);
    }
    return format::fixed2(sum);
}

QString LinePricing::sellingPrice(Money price, bool fixedDecimals)
{
    return fixedDecimals ? format::fixed2(price) : format::plain(price);
}

std::optional<int> LinePricing::quantity(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 3) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    const int value = digits.toInt();
    if (value < 1) {
        return std::nullopt;
    }
    return value;
}

bool LinePricing::isFeeDepartment(const QString &department)
{
    const QString dept = department.trimmed();
    return dept == QLatin1String("MD") || dept == QLatin1String("FN");
}

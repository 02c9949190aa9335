// Amounts as a clerk enters them: plain or comma-grouped digits, two decimals at most, below the ceiling.
#include "platform/value/AmountEntry.h"

#include "platform/value/Format.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "1500", "0", "1,500", "12,345,678": digits, or groups of three after a first group of one to three.
bool isWholePart(QStringView whole)
{
    if (whole.isEmpty()) {
        return true; // ".5"
    }
    if (!whole.contains(u',')) {
        return std::all_of(whole.begin(), whole.end(), isAsciiDigit);
    }
    const QList<QStringView> groups = whole.split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView group = groups[i];
        const bool sized = i == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3;
        if (!sized || !std::all_of(group.begin(), group.end(), isAsciiDigit)) {
            return false;
        }
    }
    return true;
}

} // namespace

Money AmountEntry::ceiling()
{
    return Money::fromInteger(10000000);
}

std::optional<Money> AmountEntry::parse(QStringView text)
{
    const QStringView s = text.trimmed();
    const qsizetype point = s.indexOf(u'.');
    const QStringView whole = point < 0 ? s : s.left(point);
    const QStringView decimals = point < 0 ? QStringView() : s.mid(point + 1);
    if (whole.isEmpty() && decimals.isEmpty()) {
        return std::nullopt; // "" or "."
    }
    if (!isWholePart(whole) || decimals.size() > 2 || !std::all_of(decimals.begin(), decimals.end(), isAsciiDigit)) {
        return std::nullopt;
    }
    // At most eight whole digits can lie below the ceiling; longer numbers are refused unread.
    QString plain = whole.toString().remove(u',');
    while (plain.size() > 1 && plain.startsWith(u'0')) {
        plain.remove(0, 1);
    }
    if (plain.size() > 8) {
        return std::nullopt;
    }
    const std::optional<Money> amount = Money::parse(plain + u'.' + decimals.toString() + u'0');
    if (!amount || *amount >= ceiling()) {
        return std::nullopt;
    }
    return amount;
}

bool AmountEntry::isAmountCharacter(QChar c)
{
    return isAsciiDigit(c) || c == u'.' || c == u',';
}

QString AmountEntry::refusal(const QString &name, const QString &text)
{
    return QStringLiteral("%1: \"%2\" is not an amount. Enter an amount from 0.00 to %3 with at most two decimals.")
        .arg(name, text.trimmed(), format::thousands(ceiling() - Money::fromMicros(10000)));
}

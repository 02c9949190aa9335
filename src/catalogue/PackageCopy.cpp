// Copying a package into a request.
#include "catalogue/PackageCopy.h"

#include "platform/value/Format.h"

#include <algorithm>

bool PackageCopy::isUnused(const QString &flag)
{
    return flag.trimmed() == QLatin1String("2");
}

bool PackageCopy::noItemSelected(const QList<PackageItem> &items)
{
    return std::all_of(items.begin(), items.end(), [](const PackageItem &item) { return isUnused(item.flag); });
}

PackageCopy::Refusal PackageCopy::check(const QList<PackageItem> &items)
{
    if (noItemSelected(items)) {
        return Refusal::NoItemSelected;
    }
    const bool quantityBelowOne = std::any_of(items.begin(), items.end(), [](const PackageItem &item) {
        return format::val(item.quantity) < Money::fromInteger(1);
    });
    return quantityBelowOne ? Refusal::QuantityBelowOne : Refusal::None;
}

QString PackageCopy::unitPrice(const PackageItem &item)
{
    return format::val(item.amount).dividedBy(format::val(item.quantity)).plainText();
}

QStringList PackageCopy::chargeLine(const PackageItem &item, const QString &packageCode)
{
    const QString price = unitPrice(item);
    return {item.revenue.trimmed(),
            item.code.trimmed(),
            item.description.trimmed(),
            QString(), // type
            price,
            item.quantity.trimmed(),
            item.amount.trimmed(),
            QString(), // with items
            QString(), // typed-amount flag
            price, // selling price
            QString(), // stock location
            QString(), // inventory code
            QString(), // routine price
            QString(),
            packageCode.trimmed()};
}

QStringList PackageCopy::unusedLine(const PackageItem &item, const QString &packageCode)
{
    return {item.code.trimmed(), item.revenue.trimmed(),  item.description.trimmed(), item.quantity.trimmed(),
            unitPrice(item),     item.location.trimmed(), packageCode.trimmed()};
}

// Copying a package into a request.
#include "catalogue/PackageCopy.h"

#include <algorithm>

namespace {

// The whole part of a quantity: the stored micro-units divided by Money::Scale with integer
// division, which drops any fraction toward zero, so 2.5 gives 2.
int wholeQuantity(Money quantity)
{
    return int(quantity.micros() / Money::Scale);
}

} // namespace

bool PackageCopy::isUnused(const QString &flag)
{
    // Blanks around the flag are ignored, so " 2" also counts as un-used.
    return flag.trimmed() == QLatin1String("2");
}

bool PackageCopy::NoItemSelected(const QList<PackageItem> &items)
{
    return std::all_of(items.begin(), items.end(), [](const PackageItem &item) { return isUnused(item.flag); });
}

PackageCopy::Refusal PackageCopy::check(const QList<PackageItem> &items)
{
    // Checked first, so an empty list is refused as NoItemSelected; the quantity test then looks
    // at every item, un-used ones too.
    if (NoItemSelected(items)) {
        return Refusal::NoItemSelected;
    }
    const bool quantityBelowOne = std::any_of(
        items.begin(), items.end(), [](const PackageItem &item) { return item.quantity < Money::fromInteger(1); });
    return quantityBelowOne ? Refusal::QuantityBelowOne : Refusal::None;
}

Money PackageCopy::unitPrice(const PackageItem &item)
{
    return item.amount.dividedBy(item.quantity);
}

ChargeLine PackageCopy::chargeLine(const PackageItem &item, const QString &packageCode)
{
    ChargeLine line;
    line.origin = ChargeLine::Origin::Package;
    line.department = item.revenue.trimmed();
    line.code = item.code.trimmed();
    line.particular = item.description.trimmed();
    line.price = unitPrice(item);
    line.sellingPrice = line.price;
    line.quantity = wholeQuantity(item.quantity);
    // The package's amount is kept as listed rather than rebuilt from price times quantity: 1000
    // for 3 keeps 1000 beside a unit price of 333.333333.
    line.amount = item.amount;
    line.amountAsListed = true;
    // A stock item of the package is issued from the package's own location.
    line.location = item.location.trimmed();
    line.packageCode = packageCode.trimmed();
    return line;
}

UnusedPackageItem PackageCopy::unusedItem(const PackageItem &item, const QString &packageCode)
{
    return {item.code.trimmed(), item.revenue.trimmed(),  item.description.trimmed(), wholeQuantity(item.quantity),
            unitPrice(item),     item.location.trimmed(), packageCode.trimmed()};
}

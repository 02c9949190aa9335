// Copying a package into a request: the checks before it, the unit price, and the charge line and
// un-used item each package item becomes.
#pragma once

#include "catalogue/PackageItem.h"
#include "catalogue/UnusedPackageItem.h"
#include "core/ChargeLine.h"

#include <QList>
#include <QString>

class PackageCopy
{
public:
    enum class Refusal {
        None,
        NoItemSelected, // every item is marked un-used, or there is none
        QuantityBelowOne, // an item's quantity is below 1
    };

    static bool isUnused(const QString &flag);
    static bool NoItemSelected(const QList<PackageItem> &items);
    // Why a package cannot be copied, the first reason found; None when it can.
    static Refusal check(const QList<PackageItem> &items);

    // The item's amount divided by its quantity, to six places: 1500 for 2 gives 750. The quantity
    // must be at least 1 (check).
    static Money unitPrice(const PackageItem &item);
    // The item as a charge line of the request: at its unit price, its quantity and amount, marked
    // with the package's code.
    static ChargeLine chargeLine(const PackageItem &item, const QString &packageCode);
    // The item as an un-used item of the request.
    static UnusedPackageItem unusedItem(const PackageItem &item, const QString &packageCode);
};

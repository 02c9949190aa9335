// Copying a package into a request: the checks before it, the unit price, and the lines written
// into the request's charge grid and its grid of un-used package items.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One item of an admission package, with the texts the picker's item grid shows.
struct PackageItem
{
    QString code;
    QString revenue;
    QString description;
    QString quantity;
    QString amount;
    QString location;
    // "1" used, "2" un-used; any other value counts as used.
    QString flag;
};

class PackageCopy
{
public:
    enum class Refusal {
        None,
        NoItemSelected, // every item is marked un-used, or there is none
        QuantityBelowOne, // an item's quantity is below 1, empty or not a number
    };

    static bool isUnused(const QString &flag);
    static bool noItemSelected(const QList<PackageItem> &items);
    // Why a package cannot be copied, the first reason found; None when it can.
    static Refusal check(const QList<PackageItem> &items);

    // The item's amount divided by its quantity (the leading number of each text), to six places,
    // as plain number text: "1500" for 2 gives "750". The quantity must be at least 1 (check).
    static QString unitPrice(const PackageItem &item);
    // Columns 1 to 15 of the item's charge line (the charge grid's layout; column 0 is the line's).
    static QStringList chargeLine(const PackageItem &item, const QString &packageCode);
    // Columns 1 to 7 of the item's line in the un-used items grid.
    static QStringList unusedLine(const PackageItem &item, const QString &packageCode);
};

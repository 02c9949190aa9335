// One item of an admission package as the package picker lists it.
#pragma once

#include "platform/value/Money.h"

#include <QString>

struct PackageItem
{
    QString rowId; // the item's row of the package, shown beside its picture
    QString code;
    QString revenue;
    QString description;
    Money quantity; // as the package stores it; a copy needs at least 1
    Money amount; // the item's amount within the package
    QString location;
    // "1" used, "2" un-used; any other value counts as used.
    QString flag;
};

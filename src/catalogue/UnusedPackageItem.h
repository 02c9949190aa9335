// A package item the patient will not use: copied with its package, saved with the request.
#pragma once

#include "platform/value/Money.h"

#include <QString>

struct UnusedPackageItem
{
    QString code;
    QString revenue;
    QString description;
    int quantity = 0;
    Money unitPrice;
    QString location;
    QString packageCode;
};

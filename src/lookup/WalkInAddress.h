// Addresses of walk-in patients: the zip code look-up through the catalog component and the town and
// province of a zip code.
#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

class WalkInAddress
{
public:
    QString zipCode;
    // Town and province as one text: "Town, Province".
    QString townProvince;

    // Lets the user pick an address through the catalog lookup's zip code search, starting from the
    // typed text; the address chosen, or none when the search was cancelled or found nothing.
    static std::optional<WalkInAddress> lookup(const QString &typed);

    // The address of a zip code from the address table (the code trimmed), or none.
    static std::optional<WalkInAddress> ofZipCode(db::Connection &connection, const QString &zipCode);

    static QString townProvinceText(const QString &town, const QString &province);
};

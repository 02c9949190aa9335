// Addresses of walk-in patients.
#include "lookup/WalkInAddress.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/suite/CatalogLookup.h"

#include <stdexcept>

std::optional<WalkInAddress> WalkInAddress::lookup(const QString &typed)
{
    // A missing lookup throws rather than answering none, so it is not taken for a cancelled
    // search.
    if (!gCatalogLookup) {
        throw std::runtime_error("The catalog lookup is not available.");
    }
    // When the zip code search fails or is cancelled, the address record is never read.
    if (!gCatalogLookup->SearchListing(typed, Corvane_Catalog::clsCatalogLookup::KindZipCode)) {
        return std::nullopt;
    }
    const Corvane_Catalog::clsAddressRecord &chosen = gCatalogLookup->AddressRecord();
    // The catalog's ResultCode becomes the zip code, and the town and province are joined into one
    // text.
    return WalkInAddress {chosen.ResultCode, townProvinceText(chosen.Town, chosen.Province)};
}

std::optional<WalkInAddress> WalkInAddress::ofZipCode(db::Connection &connection, const QString &zipCode)
{
    // The zip code is bound as a parameter after trimming, so " 1000 " is looked up as "1000".
    // Only the first row found is read.
    db::Recordset address = connection.execute(
        QStringLiteral("SELECT * FROM BUILD_FILE..tbCoAddress WHERE Zipcode = ?"), {zipCode.trimmed()});
    if (address.Eof()) {
        return std::nullopt;
    }
    // zipCode is taken from the table's Zipcode column, not from the text passed in.
    return WalkInAddress {address.field(QStringLiteral("Zipcode")).toString(),
                          townProvinceText(address.field(QStringLiteral("Town")).toString(),
                                           address.field(QStringLiteral("Province")).toString())};
}

QString WalkInAddress::townProvinceText(const QString &town, const QString &province)
{
    // For example, "Town" and "Province" give "Town, Province". Empty parts still keep the ", ".
    return town + QStringLiteral(", ") + province;
}

// The admission packages a request can copy: the department's active packages and the items of one.
#pragma once

#include "catalogue/PackageItem.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

class AdmissionPackages
{
public:
    // The department's number among the hospital's package owners.
    static constexpr int NuclearMedicine = 11;

    explicit AdmissionPackages(const db::Connection &connection);

    // The department's active packages: code, description, gross amount.
    db::Recordset list();
    // The items of a package (code trimmed), in their order.
    QList<PackageItem> items(const QString &packageCode);

private:
    db::Connection m_connection;
};

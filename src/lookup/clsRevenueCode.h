// The revenue-code (department) service: a typed department code to one revenue centre.
#pragma once

#include <QString>

namespace db {
class Recordset;
}

class clsRevenueCode
{
public:
    // An exact code is taken at once. A code that only starts codes or names of centres opens the
    // code picker "Revenue Codes"; the centre chosen there is taken. A code that matches nothing
    // shows "Item does not exists.". True when a centre was taken; the properties then describe it.
    // False, with the properties unchanged, otherwise. Runs on gConnection.
    bool ValidateRevenue(const QString &code);

    // The centre of the last successful validation.
    QString RevenueID() const { return m_revenueID; }
    QString Revenue() const { return m_revenue; }
    // "Y" when the centre's lines ask for an item code.
    QString WithItems() const { return m_withItems; }
    bool SearchInventory() const { return m_searchInventory; }
    // The stock location ("179", "224"); "" when the centre has none.
    QString LocationID() const { return m_locationID; }
    // Kept as a named property of the service; nothing in this program reads it.
    QString InventoryCode() const { return m_inventoryCode; }

private:
    void fillProperties(const db::Recordset &row);

    QString m_revenueID;
    QString m_revenue;
    QString m_withItems;
    bool m_searchInventory = false;
    QString m_locationID;
    QString m_inventoryCode;
};

// The program's one revenue-code service, created on first use.
clsRevenueCode &gRevenueCode();

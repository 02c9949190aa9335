// Posting a charged stock item's stock-card line through the medicine item component, timed by the
// workstation's clock.
#pragma once

#include "platform/value/Money.h"

#include <QString>

namespace Corvane_MedItem {
class clsMedItem;
}

class StockCardPosting
{
public:
    // Posts through the component's item object in the name of the employee.
    StockCardPosting(Corvane_MedItem::clsMedItem &medItem, const QString &employeeCode);

    // One stock-card line (gMedItem->Drug().AppendStockCard with its 22 positional values). stockSource
    // is "PH" or "CS".
    void post(const QString &stockSource, const QString &hospNum, const QString &idNum, const QString &itemCode,
              const QString &refNum, const Money &quantity, const Money &amount, const QString &spare,
              const QString &locationID, const QString &room) const;

private:
    Corvane_MedItem::clsMedItem &m_medItem;
    QString m_employeeCode;
};

// The program's posting: through gMedItem in the name of the signed-in operator. Kept as a named
// routine of the module services; nothing in this program calls it (the saves post through their own
// StockCardPosting).
void PostStockCard(const QString &stockSource, const QString &hospNum, const QString &idNum, const QString &itemCode,
                   const QString &refNum, const Money &quantity, const Money &amount, const QString &spare,
                   const QString &locationID, const QString &room);

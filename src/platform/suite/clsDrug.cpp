// The medicine item component's item object.
#include "platform/suite/clsDrug.h"

#include "platform/suite/ComponentCall.h"

#include <stdexcept>

namespace Corvane_MedItem {

clsDrug::clsDrug(std::shared_ptr<db::Connection> connection)
    : m_connection(std::move(connection))
{ }

bool clsDrug::SearchDrug(const QString &code, const QString &location)
{
    return search(code, location, QString());
}

bool clsDrug::SearchDrug(const QString &code, ItemList list)
{
    // Medicines passes the item type "PH"; Supplies, or any other enum value, passes "CS".
    return search(code, QString(), list == ItemList::Medicines ? QStringLiteral("PH") : QStringLiteral("CS"));
}

bool clsDrug::search(const QString &code, const QString &location, const QString &itemType)
{
    db::Recordset item = suite::componentCall(m_connection, QStringLiteral("INVENTORY..spMedItem_SearchDrug"),
                                              {code.trimmed(), location.trimmed(), itemType});
    *this = clsDrug(m_connection);
    if (item.Eof()) {
        return false;
    }
    DrugCode = item[QStringLiteral("ItemID")].toString();
    DrugName = item[QStringLiteral("ItemName")].toString();
    // The status text is trimmed and compared without case, so " i " also marks the item inactive;
    // any other text leaves Status false.
    Status = item[QStringLiteral("Status")].toString().trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
    Invent = {item[QStringLiteral("SellingPriceIn")].toMoney(), item[QStringLiteral("SellingPriceOut")].toMoney()};
    return true;
}

void clsDrug::AppendStockCard(const QList<StockCardValue> &values)
{
    // The count is checked before anything reaches the database; fewer than 22 values are passed
    // as a shorter list.
    if (values.size() > StockCardValues) {
        throw std::invalid_argument("AppendStockCard takes at most 22 values.");
    }
    QList<Value> arguments;
    for (const StockCardValue &value : values) {
        // Each value keeps its position, so an omitted value in the middle still holds its slot.
        arguments.append(value.value_or(Value()));
    }
    suite::componentCall(m_connection, QStringLiteral("INVENTORY..spMedItem_AppendStockCard"), arguments);
}

} // namespace Corvane_MedItem

// The medicine item component's item object: finds a stock item, describes it, posts stock-card lines.
#pragma once

#include "platform/value/Money.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace Corvane_MedItem {

// The item's prices.
struct clsInvent
{
    Money SellingPriceIn; // in-patient price
    Money SellingPriceOut; // out-patient price
};

// One positional value of AppendStockCard; nullopt is an omitted optional argument.
using StockCardValue = std::optional<Value>;

class clsDrug
{
public:
    // The positional values AppendStockCard takes.
    static constexpr int StockCardValues = 22;

    // The item lists of the ward request entry, by the selector numbers its windows pass: the
    // pharmacy's medicines (20) and the central supply's supplies (21).
    enum class ItemList { Medicines = 20, Supplies = 21 };

    explicit clsDrug(std::shared_ptr<db::Connection> connection = nullptr);

    // True when an item with that code exists and, given a stock location, is stocked there; it
    // then becomes the current item. False empties the item. Neither argument is changed.
    bool SearchDrug(const QString &code, const QString &location);
    // The same for an item of one list, wherever it is stocked.
    bool SearchDrug(const QString &code, ItemList list);

    QString DrugCode;
    QString DrugName;
    bool Status = false; // true: the item is inactive
    clsInvent Invent;

    // Posts one stock-card line on the component's connection (inside the caller's transaction when
    // one is open). Up to 22 positional values: 1 hospital number, 2 admission number, 3 item code,
    // 4 date and time, 5 reference, 6 quantity, 8 amount, 9 employee, 10 transaction type, 11 remarks,
    // 12 location, 14 room, 16 stock source, 22 patient kind; the others are the suite's constants.
    // Omitted values count as null. More than 22 values throw std::invalid_argument.
    void AppendStockCard(const QList<StockCardValue> &values);

private:
    bool search(const QString &code, const QString &location, const QString &itemType);

    std::shared_ptr<db::Connection> m_connection;
};

} // namespace Corvane_MedItem

// Posting a charged stock item's stock-card line.
#include "core/StockCardPosting.h"

#include "core/Globals.h"
#include "platform/clock/Clock.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"
#include "platform/value/Format.h"

// Holds the item object by reference, so it must outlive the posting; the employee code is kept as
// its own QString.
StockCardPosting::StockCardPosting(Corvane_MedItem::clsMedItem &medItem, const QString &employeeCode)
    : m_medItem(medItem)
    , m_employeeCode(employeeCode)
{ }

void StockCardPosting::post(const QString &stockSource, const QString &hospNum, const QString &idNum,
                            const QString &itemCode, const QString &refNum, const Money &quantity, const Money &amount,
                            const QString &spare, const QString &locationID, const QString &room) const
{
    // This same zero fills both the seventh and the fifteenth positions.
    const Value zero(qint64(0));
    // The order is positional: the workstation's clock formatted by format::mmddyyyyhhmm goes
    // fourth, the employee code ninth, "PRN" tenth, stockSource both sixteenth and seventeenth,
    // std::nullopt nineteenth to twenty-first and "O" last. Inserting or dropping one value shifts
    // every later position.
    const QList<Corvane_MedItem::StockCardValue> values {
        Value(hospNum),
        Value(idNum),
        Value(itemCode),
        Value(format::mmddyyyyhhmm(platform::now())),
        Value(refNum),
        Value(quantity),
        zero,
        Value(amount),
        Value(m_employeeCode),
        Value(QStringLiteral("PRN")),
        Value(spare),
        Value(locationID),
        Value(QString()),
        Value(room),
        zero,
        Value(stockSource),
        Value(stockSource),
        Value(QString()),
        std::nullopt,
        std::nullopt,
        std::nullopt,
        Value(QStringLiteral("O")),
    };
    m_medItem.Drug().AppendStockCard(values);
}

void PostStockCard(const QString &stockSource, const QString &hospNum, const QString &idNum, const QString &itemCode,
                   const QString &refNum, const Money &quantity, const Money &amount, const QString &spare,
                   const QString &locationID, const QString &room)
{
    // Builds a temporary posting from gMedItem and the session's employee code, used for this
    // single call.
    StockCardPosting(*gMedItem, gSession->employeecode())
        .post(stockSource, hospNum, idNum, itemCode, refNum, quantity, amount, spare, locationID, room);
}

// The look-ups of the ward request entry grid.
#include "ward/WardItemLookup.h"

#include "core/Globals.h"
#include "core/WardRequestChecks.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"
#include "ward/WardRequestKind.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <stdexcept>

WardItemLookup::WardItemLookup(const WardRequestKind &kind)
    : m_kind(kind)
{ }

// Throws std::logic_error when the medicine item component is missing. The item is searched only
// within the window kind's list, and the returned fields are read from the component's current
// drug right after a successful search.
std::optional<WardItemLookup::Item> WardItemLookup::findItem(const QString &code) const
{
    if (!gMedItem) {
        throw std::logic_error("The medicine item component is not set up.");
    }
    Corvane_MedItem::clsDrug &drug = gMedItem->Drug();
    if (!drug.SearchDrug(code, m_kind.itemList)) {
        return std::nullopt;
    }
    return Item {drug.DrugCode, drug.DrugName, drug.Status, drug.Invent.SellingPriceIn, drug.Invent.SellingPriceOut};
}

QString WardItemLookup::pickItem(const QLineEdit &editor) const
{
    if (!gMedList) {
        throw std::logic_error("The medicine list component is not set up.");
    }
    // The title is the component's, shared with the request windows' look-ups: give it back afterwards.
    const QString previousTitle = gMedList->ListTitle();
    // The scope guard puts the component's previous title back on every exit from this method,
    // including when ShowList throws, so other windows' look-ups keep their own title.
    const auto restoreTitle = qScopeGuard([previousTitle] { gMedList->setListTitle(previousTitle); });
    gMedList->setListTitle(properCase(m_kind.listTitle));
    return gMedList->ShowList(editor, m_kind.listOfMedicines, m_kind.listSelector);
}

std::optional<WardItemLookup::Dosage> WardItemLookup::findDosage(const QString &text) const
{
    if (!gCatalogLookup) {
        throw std::logic_error("The catalog lookup is not set up.");
    }
    if (!gCatalogLookup->SearchListing(text, Corvane_Catalog::clsCatalogLookup::KindDosage)) {
        return std::nullopt;
    }
    const Corvane_Catalog::clsDosageRecord &dosage = gCatalogLookup->DosageRecord();
    return Dosage {dosage.ResultCode, dosage.Frequency};
}

bool WardItemLookup::abandonedAsRequested(const QString &idNum, const QString &code) const
{
    return CheckExamAlreadyRequested(idNum, code, m_kind.requestType);
}

bool WardItemLookup::abandonedAsProcessedToday(const QString &idNum, const QString &code) const
{
    return CheckExamPostedToday(idNum, code, m_kind.requestType);
}

QString WardItemLookup::properCase(const QString &text)
{
    // Lower-casing everything first means only the first character of each word ends up upper
    // case, e.g. "LIST OF SUPPLIES" -> "List Of Supplies".
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        // Letters and digits both count as word characters, so "2nd floor" becomes "2nd Floor":
        // the digit takes the word start and the "n" stays lower case.
        if (c.isLetterOrNumber()) {
            if (wordStart) {
                c = c.toUpper();
            }
            wordStart = false;
        } else {
            // Only whitespace starts a new word; other punctuation does not, so "x-ray" becomes
            // "X-ray" and "o'neil" becomes "O'neil".
            wordStart = c.isSpace();
        }
    }
    return result;
}

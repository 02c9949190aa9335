// The suite's medicine list component.
#include "platform/suite/clsMedList.h"

#include "platform/suite/CatalogList.h"
#include "platform/suite/ComponentCall.h"
#include "platform/suite/ConnectFaults.h"
#include "platform/suite/InventoryProbe.h"
#include "platform/ui/ModalRunner.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <stdexcept>

namespace Corvane_Meds {

namespace {

// The item types passed to the search: medicines, then central-supply items.
const QString MedicineType = QStringLiteral("PH");
const QString SupplyType = QStringLiteral("CS");

} // namespace

clsMedList::clsMedList() = default;

clsMedList::~clsMedList() = default;

bool clsMedList::InitConnection(std::shared_ptr<db::Connection> connection)
{
    if (suite::connectFails(suite::Component::MedList) || !suite::inventoryReachable(connection)) {
        return false;
    }
    m_connection = std::move(connection);
    return true;
}

QString clsMedList::ShowList(QString &text, bool medicines, QString &location)
{
    // With DrugsORCSR false the type is empty, so the search spans both kinds and `medicines` is
    // ignored.
    const QString itemType = !m_drugsOrCsr ? QString() : medicines ? MedicineType : SupplyType;
    const QString stockLocation = location.trimmed();
    // An empty title with DrugsORCSR true stays empty, and pick then names the list by the item
    // type.
    QString caption = m_listTitle;
    if (caption.isEmpty() && !m_drugsOrCsr) {
        caption = QStringLiteral("Medicines and Supplies");
    }
    // pick works on a copy, so `text` changes only once a code is chosen.
    QString searched = text;
    const QString code = pick(searched, itemType, stockLocation, caption);
    if (code.isEmpty()) {
        return code;
    }
    // With no location given, the item's stock location is read; when none is found `location`
    // becomes empty.
    if (stockLocation.isEmpty()) {
        db::Recordset stocked
            = suite::componentCall(m_connection, QStringLiteral("INVENTORY..spMedList_ItemLocation"), {code});
        location = stocked.Eof() ? QString() : stocked[QStringLiteral("LocationID")].toString();
    } else {
        location = stockLocation;
    }
    text = searched;
    return code;
}

QString clsMedList::ShowList(const QLineEdit &editor, bool medicines, const QString &selector)
{
    const QString list = selector.trimmed();
    // Any other selector, such as "7" or "", leaves `medicines` as the caller passed it.
    if (list == QLatin1String("20")) {
        medicines = true;
    } else if (list == QLatin1String("21")) {
        medicines = false;
    }
    QString searched = editor.text();
    // The ward form never filters by location, and an empty ListTitle lets pick name the list by
    // its type.
    return pick(searched, medicines ? MedicineType : SupplyType, QString(), m_listTitle);
}

QString clsMedList::pick(QString &text, const QString &itemType, const QString &location, const QString &caption)
{
    // This check runs before the shared list is touched, so an unconnected call changes nothing on
    // screen.
    if (!m_connection) {
        throw std::logic_error("The medicine list component is not connected.");
    }
    Corvane_Catalog::frmCatalogList &list = ui::DefaultInstance<Corvane_Catalog::frmCatalogList>();
    // An empty caption with any type but medicines, the empty one included, gives "Central Supply
    // Items".
    list.ListCaption = !caption.isEmpty() ? caption
        : itemType == MedicineType        ? QStringLiteral("Medicines")
                                          : QStringLiteral("Central Supply Items");
    // The shared list keeps the values of its last caller, so the hospital is cleared for item
    // searches.
    list.Hospital.clear();
    list.SearchText = text.trimmed();
    QString searched = list.SearchText;
    // Each search the user runs overwrites `searched`, so `text` reports the last search text, not
    // the first one.
    list.Search = [this, &searched, location, itemType](const QString &searchText) {
        searched = searchText;
        return suite::componentCall(m_connection, QStringLiteral("INVENTORY..spMedList_SearchItems"),
                                    {searchText, location, itemType});
    };
    // The search refers to this call's locals: it must not outlive the showing, even one that throws.
    const auto forgetSearch = qScopeGuard([&list] { list.Search = nullptr; });
    ui::showModal(list);
    if (!list.Valid()) {
        return QString();
    }
    text = searched;
    // The chosen code comes back trimmed.
    return list.ResultCode().trimmed();
}

} // namespace Corvane_Meds

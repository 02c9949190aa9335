// The suite's medicine list component.
#include "platform/suite/clsMedList.h"

#include "platform/suite/CatalogList.h"
#include "platform/suite/ComponentCall.h"
#include "platform/suite/ConnectFaults.h"
#include "platform/suite/InventoryProbe.h"
#include "platform/ui/ModalRunner.h"

#include <QScopeGuard>
#include <stdexcept>

namespace Corvane_Meds {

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
    if (!m_connection) {
        throw std::logic_error("The medicine list component is not connected.");
    }
    const QString itemType = !m_drugsOrCsr ? QString() : medicines ? QStringLiteral("PH") : QStringLiteral("CS");
    const QString stockLocation = location.trimmed();
    QString caption = m_listTitle;
    if (caption.isEmpty() && !m_drugsOrCsr) {
        caption = QStringLiteral("Medicines and Supplies");
    } else if (caption.isEmpty()) {
        caption = medicines ? QStringLiteral("Medicines") : QStringLiteral("Central Supply Items");
    }

    Corvane_Catalog::frmCatalogList &list = ui::DefaultInstance<Corvane_Catalog::frmCatalogList>();
    list.ListCaption = caption;
    list.Hospital.clear();
    list.SearchText = text.trimmed();
    QString searched = list.SearchText;
    list.Search = [this, &searched, stockLocation, itemType](const QString &searchText) {
        searched = searchText;
        return suite::componentCall(m_connection, QStringLiteral("INVENTORY..spMedList_SearchItems"),
                                    {searchText, stockLocation, itemType});
    };
    // The search refers to this call's locals: it must not outlive the showing, even one that throws.
    const auto forgetSearch = qScopeGuard([&list] { list.Search = nullptr; });
    ui::showModal(list);
    if (!list.Valid()) {
        return QString();
    }

    const QString code = list.ResultCode().trimmed();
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

} // namespace Corvane_Meds

// The revenue-code (department) service.
#include "lookup/clsRevenueCode.h"

#include "core/Globals.h"
#include "lookup/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

bool clsRevenueCode::ValidateRevenue(const QString &code)
{
    {
        // Mode "1" is the exact search, and a single row is taken at once.
        const db::Recordset exact
            = gConnection->call(QStringLiteral("sp_Nuclear_SearchRevenue"), {QStringLiteral("1"), code});
        if (exact.RecordCount() == 1) {
            fillProperties(exact);
            return true;
        }
    }
    // Mode "2" returns its number of matches in the recCount column of the first row.
    const qint64 matches = gConnection->call(QStringLiteral("sp_Nuclear_SearchRevenue"), {QStringLiteral("2"), code})
                               .field(QStringLiteral("recCount"))
                               .toInteger();
    // A count of zero or less shows the message and leaves the properties unchanged.
    if (matches <= 0) {
        ui::message(QStringLiteral("Item does not exists."), ui::Buttons::OK, ui::Icon::Exclamation);
        return false;
    }
    frmSearch &picker = ui::DefaultInstance<frmSearch>();
    picker.SearchCaption = QStringLiteral("Revenue Codes");
    picker.Criteria = code;
    picker.Query = QStringLiteral("spNuclear_SearchRevenue '0','##'");
    ui::showModal(picker);
    // Closing the picker without a choice leaves the properties unchanged.
    if (!picker.Valid()) {
        return false;
    }
    fillProperties(
        gConnection->call(QStringLiteral("spNuclear_SearchRevenue"), {QStringLiteral("1"), picker.ResultCode()}));
    return true;
}

void clsRevenueCode::fillProperties(const db::Recordset &row)
{
    m_revenueID = row.field(QStringLiteral("RevenueID")).toString();
    m_revenue = row.field(QStringLiteral("Revenue")).toString();
    m_withItems = row.field(QStringLiteral("WithItems")).toString();
    // SearchInventory is the only column read as a bool; the others are read as text.
    m_searchInventory = row.field(QStringLiteral("SearchInventory")).toBool();
    m_locationID = row.field(QStringLiteral("LocationID")).toString();
    m_inventoryCode = row.field(QStringLiteral("InvCode")).toString();
}

clsRevenueCode &gRevenueCode()
{
    // The instance is a function-local static: it is created on the first call and lives until the
    // program ends. Every caller shares its properties, so one validation overwrites what another
    // caller read.
    static clsRevenueCode instance;
    return instance;
}

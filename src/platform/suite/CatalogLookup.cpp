// The suite's code-search component: exact look-ups, prefix searches and its own pick list.
#include "platform/suite/CatalogLookup.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OriginScope.h"
#include "platform/suite/CatalogList.h"
#include "platform/ui/ModalRunner.h"

namespace Corvane_Catalog {

namespace {

// What a kind searches: its procedure and the pick list's caption.
struct KindInfo
{
    // Name of the stored procedure run for the kind.
    const char *procedure;
    // Title shown on the pick list.
    const char *caption;
};

// Gives the fixed entry for a known kind. Any other number, such as 2, gives nullptr, which
// SearchListing answers with false.
const KindInfo *kindInfo(int kind)
{
    static const KindInfo zipCode {"BUILD_FILE..spCatalog_Address", "Zip Codes"};
    static const KindInfo doctor {"BUILD_FILE..spCatalog_Doctor", "Doctors"};
    static const KindInfo dosage {"BUILD_FILE..spCatalog_Dosage", "Dosages"};
    static const KindInfo exam {"BUILD_FILE..spCatalog_NuclearExam", "Nuclear Medicine Exams"};
    switch (kind) {
    case clsCatalogLookup::KindZipCode:
        return &zipCode;
    case clsCatalogLookup::KindDoctor:
        return &doctor;
    case clsCatalogLookup::KindDosage:
        return &dosage;
    case clsCatalogLookup::KindNuclearExam:
        return &exam;
    }
    return nullptr;
}

// The procedures' modes.
const QString ExactCode = QStringLiteral("1");
// The first argument of every catalog procedure. "1" asks for the record whose code is exactly the
// text; "0" asks for the list of records that start with it.
const QString ListMatches = QStringLiteral("0");

} // namespace

clsCatalogLookup::clsCatalogLookup() = default;

clsCatalogLookup::~clsCatalogLookup() = default;

// Empties all four records and clears the cancel flag.
void clsCatalogLookup::Initialize_Classes()
{
    m_cancelled = false;
    m_addressRecord = {};
    m_doctorRecord = {};
    m_dosageRecord = {};
    m_nuclearExamRecord = {};
}

bool clsCatalogLookup::SearchListing(const QString &text, int kind, bool alwaysList)
{
    // Reset first, so Cancelled speaks only of this call.
    m_cancelled = false;
    const KindInfo *info = kindInfo(kind);
    if (!info) {
        return false;
    }
    // Checked after the kind, so an unknown kind still answers false without a connection.
    if (!m_connection) {
        throw db::DbError(db::DbError::ObjectClosed, QStringLiteral("The catalog lookup has no connection."));
    }
    const QString typed = text.trimmed();
    // Every catalog call is tagged as the component's for its duration and passes mode and text.
    // An exam search adds the section ID as a third argument.
    const auto search = [this, info, kind](const QString &mode, const QString &searchText) {
        db::OriginScope origin(db::Origin::Component);
        QList<Value> arguments {mode, searchText};
        if (kind == KindNuclearExam) {
            arguments << m_otherSectionID;
        }
        return m_connection->call(QString::fromLatin1(info->procedure), arguments);
    };

    // An exact match of one row is taken at once. Otherwise the prefix list decides: no rows gives
    // false without opening the list, one row is taken, and several fall through to the pick list.
    // An empty text or alwaysList goes straight to the list.
    if (!typed.isEmpty() && !alwaysList) {
        db::Recordset exact = search(ExactCode, typed);
        if (exact.RecordCount() == 1) {
            fillRecord(kind, exact);
            return true;
        }
        db::Recordset matches = search(ListMatches, typed);
        if (matches.RecordCount() == 0) {
            return false;
        }
        if (matches.RecordCount() == 1) {
            fillRecord(kind, matches);
            return true;
        }
    }

    // One shared form instance serves every search, so its inputs are set again on each showing.
    frmCatalogList &list = ui::DefaultInstance<frmCatalogList>();
    list.ListCaption = QString::fromLatin1(info->caption);
    list.Hospital = m_companyName;
    list.SearchText = typed;
    // The list's own searches always ask in list mode, with whatever text the user types.
    list.Search = [search](const QString &searchText) {
        return search(ListMatches, searchText);
    };
    ui::showModal(list);
    // Cleared after the list closes, so the shared form keeps no copy of this search, which holds
    // this lookup.
    list.Search = nullptr;
    if (!list.Valid()) {
        m_cancelled = true;
        return false;
    }
    // The chosen code is read again in exact mode. If that finds nothing, the answer is false and
    // the records are left unchanged.
    db::Recordset chosen = search(ExactCode, list.ResultCode());
    if (chosen.RecordCount() == 0) {
        return false;
    }
    fillRecord(kind, chosen);
    return true;
}

// Reads the named fields of the row's current record into the kind's record. Any other kind
// changes nothing.
void clsCatalogLookup::fillRecord(int kind, const db::Recordset &row)
{
    const auto text = [&row](const char *name) {
        return row.field(QString::fromLatin1(name)).toString();
    };
    const auto money = [&row](const char *name) {
        return row.field(QString::fromLatin1(name)).toMoney();
    };
    switch (kind) {
    case KindZipCode:
        m_addressRecord = {text("Code"), text("Town"), text("Province")};
        break;
    case KindDoctor:
        m_doctorRecord = {text("Code"), text("LastName"), text("FirstName"), text("MiddleName")};
        break;
    case KindDosage:
        m_dosageRecord = {text("Code"), text("Frequency")};
        break;
    case KindNuclearExam:
        m_nuclearExamRecord
            = {text("Code"),   text("Description"), money("RateA"), money("RateB"),      money("RateC"),
               money("RateD"), money("RateE"),      money("RateH"), money("Outpatient"), text("Fixrate")};
        break;
    }
}

} // namespace Corvane_Catalog

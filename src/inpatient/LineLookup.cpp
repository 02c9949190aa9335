// Charge line look-ups through the program's services and the suite's components.
#include "inpatient/LineLookup.h"

#include "inpatient/LinePricing.h"
#include "lookup/clsRevenueCode.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"

#include <stdexcept>

namespace {

bool allDigits(const QString &text)
{
    // Empty text is not treated as digits, so an empty code opens the pick list.
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        // QChar::isDigit accepts any Unicode decimal digit, not only ASCII 0 to 9.
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

} // namespace

LineLookup::LineLookup(Services services)
    : m_services(std::move(services))
{ }

Corvane_Catalog::clsCatalogLookup &LineLookup::catalogLookup() const
{
    // This throws rather than dereferencing an empty pointer; every exam and doctor search goes
    // through it.
    if (!m_services.catalogLookup) {
        throw std::logic_error("The catalog lookup component is not set up.");
    }
    return *m_services.catalogLookup;
}

std::optional<LineLookup::Department> LineLookup::department(const QString &code) const
{
    if (!m_services.revenueCode) {
        throw std::logic_error("The revenue-code service is not set up.");
    }
    clsRevenueCode &service = *m_services.revenueCode;
    // The service keeps the validated record, so its fields are read only after ValidateRevenue
    // succeeds.
    if (!service.ValidateRevenue(code)) {
        return std::nullopt;
    }
    return Department {service.RevenueID(), service.Revenue(), service.WithItems(), service.SearchInventory(),
                       service.LocationID()};
}

std::optional<LineLookup::Exam> LineLookup::exam(const QString &code, const QString &section,
                                                 const QString &roomClass) const
{
    Corvane_Catalog::clsCatalogLookup &lookup = catalogLookup();
    // Search mode, and for exams the section, are set before each search because the lookup object
    // is shared between searches.
    lookup.setSearchMode(true);
    lookup.setOtherSectionID(section);
    if (!lookup.SearchListing(code, Corvane_Catalog::clsCatalogLookup::KindNuclearExam)) {
        return std::nullopt;
    }
    const Corvane_Catalog::clsNuclearExamRecord &record = lookup.NuclearExamRecord();
    // The rate comes from LinePricing::examRate for the room class. The exam is typable only when
    // its trimmed Fixrate is "N".
    return Exam {record.ResultCode, record.NuclearExam, LinePricing::examRate(record, roomClass),
                 record.Fixrate.trimmed() == QLatin1String("N")};
}

std::optional<LineLookup::Doctor> LineLookup::doctor(const QString &text, bool *cancelled) const
{
    Corvane_Catalog::clsCatalogLookup &lookup = catalogLookup();
    lookup.setSearchMode(true);
    const bool found = lookup.SearchListing(text, Corvane_Catalog::clsCatalogLookup::KindDoctor);
    // The flag is true only when nothing was found and the lookup reports a cancel. A null pointer
    // skips it.
    if (cancelled) {
        *cancelled = !found && lookup.Cancelled();
    }
    if (!found) {
        return std::nullopt;
    }
    const Corvane_Catalog::clsDoctorRecord &record = lookup.DoctorRecord();
    return Doctor {record.ResultCode, record.LastName, record.FirstName, record.MiddleName};
}

QString LineLookup::feeParticular(const Doctor &doctor)
{
    // For example, last name LAST and first name FIRST give "(PF) DR. LAST, FIRST", with no middle
    // name and no trimming.
    return QStringLiteral("(PF) DR. ") + doctor.lastName + QStringLiteral(", ") + doctor.firstName;
}

std::optional<LineLookup::StockItem> LineLookup::stockItem(const QString &code, const QString &location) const
{
    if (!m_services.medItem || !m_services.medList) {
        throw std::logic_error("The medicine list and item components are not set up.");
    }
    // This is set on the list before every stock look-up, whether or not the pick list opens.
    m_services.medList->setDrugsORCSR(false);
    QString itemCode = code.trimmed();
    QString itemLocation = location;
    // A code made only of digits is searched directly at the given location. Otherwise the pick
    // list supplies the code and may change the location.
    if (!allDigits(itemCode)) {
        const std::optional<QString> picked = pickStockItem(itemCode, itemLocation);
        if (!picked) {
            return std::nullopt;
        }
        itemCode = *picked;
    }
    Corvane_MedItem::clsDrug &drug = m_services.medItem->Drug();
    if (!drug.SearchDrug(itemCode, itemLocation)) {
        return std::nullopt;
    }
    // The item carries the code and location actually searched, which may differ from those passed
    // in.
    return StockItem {itemCode, drug.DrugName, drug.Invent.SellingPriceIn, itemLocation};
}

std::optional<QString> LineLookup::pickStockItem(const QString &text, QString &location) const
{
    QString searchText = text;
    const QString picked = m_services.medList->ShowList(searchText, true, location);
    // An empty pick means the list was closed without a choice.
    if (picked.isEmpty()) {
        return std::nullopt;
    }
    return picked;
}

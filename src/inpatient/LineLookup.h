// The look-ups behind a charge line's Department and Code: the revenue-code service, the catalog
// lookup's exam and doctor searches, and the medicine item component for stock items. No widgets:
// each answers what it found; pick lists and the services' own messages appear as the services show them.
#pragma once

#include "platform/value/Money.h"

#include <QString>
#include <memory>
#include <optional>

class clsRevenueCode;

namespace Corvane_Catalog {
class clsCatalogLookup;
}
namespace Corvane_Meds {
class clsMedList;
}
namespace Corvane_MedItem {
class clsMedItem;
}

class LineLookup
{
public:
    // The services the look-ups go through; a look-up whose service is missing throws std::logic_error.
    struct Services
    {
        clsRevenueCode *revenueCode = nullptr;
        std::shared_ptr<Corvane_Catalog::clsCatalogLookup> catalogLookup;
        std::shared_ptr<Corvane_Meds::clsMedList> medList;
        std::shared_ptr<Corvane_MedItem::clsMedItem> medItem;
    };

    explicit LineLookup(Services services);

    // A department (revenue centre) accepted by the revenue-code service.
    struct Department
    {
        QString revenueID;
        QString revenue;
        QString withItems;
        bool searchInventory = false;
        QString locationID;
    };

    // An exam of the catalogue with its rate for the patient's room class.
    struct Exam
    {
        QString code;
        QString name;
        Money price; // the routine price
        bool amountTypable = false; // the exam's rate is not fixed
    };

    // A doctor of the catalog lookup's doctor list.
    struct Doctor
    {
        QString code;
        QString lastName;
        QString firstName;
        QString middleName;
    };

    // A stock item (medicine or supply) stocked at a location.
    struct StockItem
    {
        QString code;
        QString name;
        Money sellingPrice; // the in-patient selling price
        QString location;
    };

    // The revenue-code service's ValidateRevenue: nullopt when the code was not taken (the service has said why).
    std::optional<Department> department(const QString &code) const;

    // The catalog lookup's exam search (kind 20) among the exams of `section`, priced for the room
    // class. nullopt when nothing was found or the list was closed. Throws the lookup's failures.
    std::optional<Exam> exam(const QString &code, const QString &section, const QString &roomClass) const;

    // The catalog lookup's doctor search (kind 1). nullopt when none was found or chosen; `cancelled`
    // then tells whether the user closed the doctor list.
    std::optional<Doctor> doctor(const QString &text, bool *cancelled = nullptr) const;
    // The Particular of a professional-fee line: "(PF) DR. " + last name + ", " + first name.
    static QString feeParticular(const Doctor &doctor);

    // A stock item by code at a location: a code in digits is searched as typed; any other text first
    // opens the medicine list component's pick list on it (the item chosen there is searched, at the
    // location the list gives back). nullopt when there is no such item at the location, or the list
    // was closed without a choice.
    std::optional<StockItem> stockItem(const QString &code, const QString &location) const;

private:
    Corvane_Catalog::clsCatalogLookup &catalogLookup() const;
    // The medicine list component's pick list over the items stocked at the location (any location
    // when empty): the chosen item's code, with `location` set to where it is issued from; or nullopt.
    std::optional<QString> pickStockItem(const QString &text, QString &location) const;

    Services m_services;
};

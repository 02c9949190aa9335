// What tells the pharmacy request window from the central-supply request window: one design, two kinds.
#pragma once

#include "platform/suite/clsDrug.h"

#include <QString>

struct WardRequestKind
{
    QString caption;
    // "PH" or "CS": the log book's request type, and the section the earlier-request checks look in.
    QString requestType;
    // The grid lies in the "Item List" frame, and Save waits for an accepted patient.
    bool itemListFrame = false;
    // The Freq. (dosage) column is shown, walked through and required of a complete line.
    bool freqColumn = true;
    // The item pick list: its title, and the list the item search and the pick list read.
    QString listTitle;
    Corvane_MedItem::clsDrug::ItemList itemList = Corvane_MedItem::clsDrug::ItemList::Medicines;
    // The pick list's arguments: medicines or not, and the selector ("" for none).
    bool listOfMedicines = true;
    QString listSelector;
    // Out-patients pay the out-patient selling price; otherwise everyone pays the in-patient price.
    bool outPatientPrices = false;
    // An out-patient under cash basis is refused.
    bool outPatientCashBasisCheck = false;
    // The out-patient search starts from the name box; otherwise from nothing (its picker).
    bool outPatientSearchByName = false;

    static const WardRequestKind &pharmacy();
    static const WardRequestKind &centralSupply();
};

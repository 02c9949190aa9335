// The components a request window looks its lines and patients up through (catalog lookup, medicine
// list and item, person lookup, key filter), connected to the program's connection; released again.
// Header-only: only tests that link the application core include it.
#pragma once

#include "core/Globals.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/KeyFilter.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"
#include "platform/suite/clsPersonLookup.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace requestdata {

// Connects the components to gConnection (set it first) and the person lookup to the folder.
inline void connectComponents(TestDataFolder &data)
{
    gCompany = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
    gCatalogLookup = std::make_shared<Corvane_Catalog::clsCatalogLookup>();
    gCatalogLookup->setConnection(gConnection);
    gCatalogLookup->setCompanyName(gCompany);
    gMedList = std::make_shared<Corvane_Meds::clsMedList>();
    EXPECT_TRUE(gMedList->InitConnection(gConnection));
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();
    EXPECT_TRUE(gMedItem->InitConnect(gConnection));
    gPersonLookup = std::make_shared<Corvane_Lookup::clsPersonLookup>();
    QString reason;
    EXPECT_TRUE(gPersonLookup->InitConnection(data.connectionString(), reason)) << reason.toStdString();
    gKeyFilter = std::make_shared<Corvane_Keys::KeyFilter>();
    gIsPackage = false;
}

inline void releaseComponents()
{
    gKeyFilter.reset();
    gPersonLookup.reset();
    gMedItem.reset();
    gMedList.reset();
    gCatalogLookup.reset();
    gCompany.clear();
    gIsPackage = false;
}

} // namespace requestdata

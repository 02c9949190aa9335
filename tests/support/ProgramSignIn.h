// The sign-in of a test that drives the program's windows without its start-up: an employee signed in
// through the operator component, and the program's session, connection and employee code taken from
// it as the start-up takes them; the suite's components connected as the start-up connects them.
// Header-only: only tests that link the application core include it.
#pragma once

#include "core/Globals.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/SuiteTestData.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"
#include "platform/suite/clsOperator.h"
#include "platform/suite/clsPersonLookup.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

// Signs in through the operator component's dialog, the code and password typed, to the folder (or
// server) VINTREL_DATA names; gSession and gConnection are the operator's. False, with a test failure,
// when refused.
inline bool signInOperator(ScriptedUi &ui, TestDataFolder &data, const QString &code, const QString &password)
{
    qputenv("VINTREL_DATA", data.path().toUtf8());
    gSession = std::make_shared<Corvane_Session::clsOperator>();
    gSession->setPasswordDeptCode(QStringLiteral("5"));
    ui.onModal<Corvane_Session::frmSignIn>(
        [code, password](Corvane_Session::frmSignIn &dialog) { suitetest::enterPair(dialog, code, password); });
    gSession->ShowMain();
    if (!gSession->Connected()) {
        ADD_FAILURE() << code.toStdString() << " could not sign in";
        return false;
    }
    gConnection = gSession->sqlconnection();
    return true;
}

// The same, with the program's employee code taken from the session.
inline bool signInProgramWide(ScriptedUi &ui, TestDataFolder &data, const QString &code, const QString &password)
{
    if (!signInOperator(ui, data, code, password)) {
        return false;
    }
    gEmployeeCode = gSession->employeecode();
    return true;
}

inline bool signInProgramWide(ScriptedUi &ui, TestDataFolder &data, const suitetest::Employee &employee)
{
    return signInProgramWide(ui, data, QString::fromLatin1(employee.code), QString::fromLatin1(employee.password));
}

// The suite's components on the program's connection, as the start-up connects them: the catalog and
// imaging lookups, the person lookup, the medicine list and the medicine item.
inline void connectSuiteComponents()
{
    gCatalogLookup = std::make_shared<Corvane_Catalog::clsCatalogLookup>();
    gCatalogLookup->setConnection(gConnection);
    gCatalogLookup->setCompanyName(gCompany);
    gImagingLookup = std::make_shared<Corvane_Imaging::clsImagingLookup>();
    gImagingLookup->setInitConnection(gConnection);
    gPersonLookup = std::make_shared<Corvane_Lookup::clsPersonLookup>();
    QString reason;
    EXPECT_TRUE(gPersonLookup->InitConnection(gConnection->ConnectionString(), reason)) << reason.toStdString();
    gMedList = std::make_shared<Corvane_Meds::clsMedList>();
    EXPECT_TRUE(gMedList->InitConnection(gConnection));
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();
    EXPECT_TRUE(gMedItem->InitConnect(gConnection));
}

// Undoes the sign-in and the components: the suite's components, the session and its connection, and
// the program-wide employee, company and department.
inline void signOutProgramWide()
{
    gMedItem.reset();
    gMedList.reset();
    gPersonLookup.reset();
    gImagingLookup.reset();
    gCatalogLookup.reset();
    gConnection.reset();
    gSession.reset();
    gEmployeeCode.clear();
    gCompany.clear();
    gRevenueID.clear();
    gDeptCode.clear();
    qunsetenv("VINTREL_DATA");
}

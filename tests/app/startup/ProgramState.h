// A started program for one test: the data folder the sign-in opens, signing employees, and the
// program-wide state released afterwards so no test sees another's components.
#pragma once

#include "core/Globals.h"
#include "core/clsCheckAccess.h"
#include "platform/suite/ConnectFaults.h"
#include "platform/suite/SuiteTestData.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

inline void releaseProgramState()
{
    gSession.reset();
    gCheckAccess().setConnection(nullptr);
    gConnection.reset();
    gKeyFilter.reset();
    gChart.reset();
    gAdmission.reset();
    gPersonLookup.reset();
    gCatalogLookup.reset();
    gImagingLookup.reset();
    gMedList.reset();
    gMedItem.reset();
    gRevenueID.clear();
    gDeptCode.clear();
    gCompany.clear();
    gAddress1.clear();
    gServerPassword.clear();
    gEmployeeCode.clear();
}

// The data folder (with two employees of the department, the hospital record and a stock item), the
// scripted windows, and the program-wide state released at the end.
struct ProgramFixture
{
    ProgramFixture()
    {
        releaseProgramState();
        suite::clearConnectFaults();
        qputenv("VINTREL_DATA", data.path().toUtf8());
        suitetest::addEmployee(data, suitetest::Technologist);
        suitetest::addEmployee(data, suitetest::Clerk);
        suitetest::addHospitalRecord(data);
        suitetest::addStockItem(data);
    }
    ~ProgramFixture()
    {
        releaseProgramState();
        suite::clearConnectFaults();
        qunsetenv("VINTREL_DATA");
    }

    TestDataFolder data;
    ScriptedUi ui;
};

class ProgramTest : public ::testing::Test
{
protected:
    ProgramFixture program;
    TestDataFolder &data = program.data;
    ScriptedUi &ui = program.ui;
};

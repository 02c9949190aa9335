// A signed-in workstation for the report tests: a data folder, the operator's connection as
// gConnection, the hospital's name and address, the templates of the source tree, scripted
// windows and a fixed workstation clock.
#pragma once

#include "support/Fakes.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QDate>
#include <gtest/gtest.h>

class ReportsFixture : public ::testing::Test
{
protected:
    static const QString Company;
    static const QString Address;
    static const QString EmployeeName;

    ReportsFixture();
    ~ReportsFixture() override;

    // Signs the clerk in through the operator component; its connection becomes gConnection.
    void signIn();
    // Loads the demo department into the data folder, dated from `today` (the machine's when invalid).
    void loadDemo(const QDate &today = QDate());

    TestDataFolder data;
    ScriptedUi ui;
    FixedWorkstationClock clock;
};

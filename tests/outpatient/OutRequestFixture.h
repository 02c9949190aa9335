// A signed-in clerk's workstation for the out-patient request tests: the request catalogue, two
// registered visits, a walk-in who paid under a receipt, pending ward requests of a visit, the
// program-wide connection and components, scripted messages and modal shows.
#pragma once

#include "outpatient/frmOutRequest.h"
#include "support/Fakes.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class OutRequestTest : public ::testing::Test
{
protected:
    // Visit 500101B of TAN, LEA SY (hospital number 0000109), doctor D02 REYES, JOSE CRUZ, account
    // ACME CORP; its ward requests WR-1 (BS01, 5000), WR-2 (TH02, 1500 x 2 = 3000) and WR-3 (RS03,
    // 3900) are pending.
    static const QString Visit;
    static const QString VisitHospNum;
    // Visit 500102B of CRUZ, BEN (0000110), doctor D01, personal account; nothing pending.
    static const QString OtherVisit;
    // Receipt OR0012345 of walk-in W1001 RAMIREZ, ELENA DIAZ: BS01 4500 and TH02 1234.57.
    static const QString Receipt;
    static const QString WalkIn;
    static const QString ClerkCode;
    static const QString ClerkName;

    OutRequestTest();
    ~OutRequestTest() override;

    // The window loaded (not shown) as each way in opens it.
    frmOutRequest &loadCharge(const QString &visit);
    frmOutRequest &loadWardRequest(const QString &visit, const QString &nurse, const QString &remarks);
    // The cash caller: the members, then the walk-in's boxes and the receipt's doctor D01.
    frmOutRequest &loadCash(const QString &receipt);
    // Shows the window modally as loaded, runs the script in it and closes it if the script did not.
    void showOpen(frmOutRequest &form, const std::function<void(frmOutRequest &)> &script);
    // The window opens with no editor shown: the clerk clicks the current line's cell (showOpen does
    // so before its script, except in the cash mode).
    static void startLines(frmOutRequest &form);

    // The catalog lookup's next pick list: `search` typed, the first row taken with Enter.
    void pickFromCatalogList(const QString &search);
    // Puts the counters at these values.
    void setCounters(qint64 chargeSlip, qint64 requestNum);

    // The calls and statements logged since the last clear, as their texts.
    static QStringList loggedTexts();
    // Only the procedure names, in order.
    static QStringList calledProcedures();

    TestDataFolder data;
    ScriptedUi ui;
    FixedWorkstationClock clock;
};

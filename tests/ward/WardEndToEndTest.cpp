// A ward clerk's pharmacy request through the program, on the demo department: sign in, Pharmacy
// Request from the side-bar, a confined patient, one medicine from the pick list and one by its code,
// Save; then the ward log book, and the side-bar item disabled only while the window was open.
#include "WardFixture.h"
#include "app/frmMainMenu.h"
#include "platform/suite/CatalogList.h"
#include "platform/ui/FlatButton.h"
#include "support/DemoProgram.h"
#include "ward/frmCSEntry.h"
#include "ward/frmPHEntry.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class WardClerkEndToEnd : public DemoProgramTest
{
protected:
    WardClerkEndToEnd()
        : DemoProgramTest(QStringLiteral("1203"))
    { }

    // The next pick list opens on what was typed and takes its first row.
    void pickFirstListed()
    {
        ui.onModal<Corvane_Catalog::frmCatalogList>(
            [](Corvane_Catalog::frmCatalogList &) { WardTest::press(Qt::Key_Return); });
    }
};

TEST_F(WardClerkEndToEnd, PharmacyRequestForAConfinedPatientLandsInTheWardLogBook)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    ASSERT_TRUE(menu.isVisible());
    menu.cmdMainMenu_Click(0);
    ui::FlatButton *pharmacy = (*menu.fltSubMenu)(4);
    ui::FlatButton *supply = (*menu.fltSubMenu)(3);
    ASSERT_TRUE(pharmacy->isEnabled());

    bool disabledWhileOpen = false;
    ui.onModal<frmPHEntry>([&](frmPHEntry &window) {
        disabledWhileOpen = !pharmacy->isEnabled();
        EXPECT_EQ(window.windowTitle(), "Pharmacy Request Entry");
        pickFirstListed();
        WardTest::type("dizon");
        WardTest::press(Qt::Key_Return);
        ASSERT_EQ(window.txtIdNum->text(), "100101");
        // A medicine from the pick list by the first letters of its name, another by its code.
        pickFirstListed();
        WardTest::type("meto");
        WardTest::press(Qt::Key_Return);
        WardTest::type("tid");
        WardTest::press(Qt::Key_Return);
        WardTest::press(Qt::Key_Return);
        WardTest::type("before meals");
        WardTest::press(Qt::Key_Return);
        WardTest::type("20108");
        WardTest::press(Qt::Key_Return);
        WardTest::type("od");
        WardTest::press(Qt::Key_Return);
        WardTest::type("10");
        WardTest::press(Qt::Key_Return);
        QTest::mouseClick(window.cmdMedOption(WardRequestWindow::CmdSave), Qt::LeftButton);
    });
    pharmacy->click();
    ui.verify();
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(pharmacy->isEnabled());

    EXPECT_EQ(data.scalar("SELECT group_concat(line, ', ') FROM (SELECT ItemID || ' ' || (Quantity / 1000000) || ' ' "
                          "|| (Amount / 10000) || ' ' || DosageID || ' ' || DoctorID || ' ' || PatientType || ' ' || "
                          "RequestType AS line FROM STATION.tbNurseLogBook WHERE IdNum = '100101' AND RequestType = "
                          "'PH' ORDER BY LogID)"),
              Value(QStringLiteral("20106 3 11475 TID 1004 I PH, 20108 10 8500 OD 1004 I PH")));
    EXPECT_EQ(data.scalar("SELECT COUNT(DISTINCT RequestDate) FROM STATION.tbNurseLogBook WHERE RequestType = 'PH'"),
              Value(qint64(1)))
        << "one time stamp for the whole request";

    // The supply item opens the central-supply window the same way.
    bool supplyOpened = false;
    ui.onModal<frmCSEntry>([&](frmCSEntry &window) {
        supplyOpened = !supply->isEnabled() && window.windowTitle() == "CSS Request Entry";
        window.cmdMedOption(WardRequestWindow::CmdCancel)->click();
    });
    supply->click();
    ui.verify();
    EXPECT_TRUE(supplyOpened);
    EXPECT_TRUE(supply->isEnabled());
}

} // namespace

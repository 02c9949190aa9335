// The revenue-code service and its code picker: exact, partial and unknown codes, the picker's keys.
#include "LookupFixture.h"
#include "lookup/clsRevenueCode.h"
#include "lookup/frmSearch.h"

#include <QTest>

namespace {

// Fixture with four revenue centres. Only MN has items, inventory search, a location and an
// inventory code. NU is the one centre whose name matches the prefix M but whose code does not.
class RevenueCodeTest : public LookupTest
{
protected:
    RevenueCodeTest()
    {
        addRevenueCentre("NU", "Nuclear Medicine", "N", false, Value());
        addRevenueCentre("MD", "Professional Fee", "N", false, Value());
        addRevenueCentre("MN", "Medicines", "Y", true, "224", "INV-MN");
        addRevenueCentre("FN", "Reader's Fee", "N", false, Value());
        takeCalls();
    }

    // Reads all six properties in a fixed order, with SearchInventory as "true" or "false", so a
    // centre's whole state compares as one list.
    QStringList propertiesOf(const clsRevenueCode &code)
    {
        return {code.RevenueID(),  code.Revenue(),      code.WithItems(), code.SearchInventory() ? "true" : "false",
                code.LocationID(), code.InventoryCode()};
    }

    // Each data row from row 1 down, as column 1 (the name) and column 2 (the code) joined by '|'.
    static QStringList listed(frmSearch &picker)
    {
        QStringList rows;
        ui::FlexGrid *grid = picker.grdDispWindow.get();
        for (int row = 1; row < grid->Rows(); ++row) {
            rows << grid->TextMatrix(row, 1) + "|" + grid->TextMatrix(row, 2);
        }
        return rows;
    }

    clsRevenueCode code;
};

// The exact lookup matches the code in any case ("nu" finds NU) with kind '1'. When it finds a
// centre, no picker is shown.
TEST_F(RevenueCodeTest, AnExactCodeIsTakenWithoutAWindowInAnyCase)
{
    ASSERT_TRUE(code.ValidateRevenue("nu"));
    EXPECT_EQ(takeCalls(), QStringList {"sp_Nuclear_SearchRevenue '1','nu'"});
    EXPECT_EQ(propertiesOf(code), (QStringList {"NU", "Nuclear Medicine", "N", "false", "", ""}))
        << "a centre without a location reads as empty";
    EXPECT_TRUE(ui.modalsShown().isEmpty());
}

// "M" is not an exact code, so the service runs the exact lookup, then kind '2', then opens the
// picker with kind '0'. That lists Medicines by its code and Professional Fee by its code MD, in
// name order. After Select, an exact lookup of the chosen code MD fills the properties.
TEST_F(RevenueCodeTest, APartialCodeOpensRevenueCodesAndSelectTakesColumnTwo)
{
    ui.onModal<frmSearch>([](frmSearch &picker) {
        EXPECT_EQ(picker.windowTitle(), "Revenue Codes");
        EXPECT_EQ(picker.lblHospital->text(), "St. Vincent General Hospital");
        EXPECT_EQ(listed(picker), (QStringList {"Medicines|MN", "Professional Fee|MD"})) << "code or name, by name";
        EXPECT_TRUE(picker.cmdSelect->isEnabled());
        picker.grdDispWindow->setRow(2);
        EXPECT_EQ(picker.txtSearchStr->text(), "Professional Fee") << "the current row's column 1 fills the box";
        picker.cmdSelect->click();
    });
    ASSERT_TRUE(code.ValidateRevenue("M"));
    EXPECT_EQ(takeCalls(),
              (QStringList {"sp_Nuclear_SearchRevenue '1','M'", "sp_Nuclear_SearchRevenue '2','M'",
                            "spNuclear_SearchRevenue '0','M'", "spNuclear_SearchRevenue '1','MD'"}))
        << "moving through the list searches nothing";
    EXPECT_EQ(propertiesOf(code), (QStringList {"MD", "Professional Fee", "N", "false", "", ""}));
}

// The first lookup leaves MN's full state, which later failures must not wipe out.
TEST_F(RevenueCodeTest, AnUnknownCodeIsRefusedAndACancelledPickerKeepsTheLastCentre)
{
    ASSERT_TRUE(code.ValidateRevenue("MN"));
    const QStringList medicines {"MN", "Medicines", "Y", "true", "224", "INV-MN"};
    EXPECT_EQ(propertiesOf(code), medicines);

    // The message is expected before the call that shows it. An unknown code with no partial match
    // shows only this message and returns false.
    ui.expectMessage("Item does not exists.").withIcon(ui::Icon::Exclamation).withTitle("Vintrel");
    EXPECT_FALSE(code.ValidateRevenue("ZZ"));

    ui.onModal<frmSearch>([](frmSearch &picker) { picker.cmdCancel->click(); });
    EXPECT_FALSE(code.ValidateRevenue("F")) << "cancelled: false without a message";

    ui.onModal<frmSearch>([](frmSearch &picker) { picker.cmdSelect->click(); });
    ASSERT_TRUE(code.ValidateRevenue("F"));
    EXPECT_EQ(code.RevenueID(), "FN");
    ui.onModal<frmSearch>([](frmSearch &picker) { picker.close(); });
    // The close box counts as cancelling even after an earlier Select, but the service keeps the
    // last centre it found (FN).
    EXPECT_FALSE(code.ValidateRevenue("F")) << "the close box after an earlier Select is not valid";
    EXPECT_EQ(code.RevenueID(), "FN");
    EXPECT_EQ(ui::DefaultInstance<frmSearch>().ResultCode(), "") << "never the earlier code";
}

// Entering the box selects its "M". End then "e" gives "ME", upper-cased and copied to Criteria,
// and each change searches the whole text. "MEX" finds nothing, which leaves one blank row and
// disables Select and Enter. Backspace back to "ME" enables Select, and Enter in the box takes the
// top row, MN.
TEST_F(RevenueCodeTest, EveryTypedChangeSearchesTheWholeTextAndAnEmptyListDisablesSelect)
{
    ui.onModal<frmSearch>([this](frmSearch &picker) {
        takeCalls();
        EXPECT_EQ(picker.txtSearchStr->selectedText(), "M") << "entering the box selects its text";
        QTest::keyClick(picker.txtSearchStr.get(), Qt::Key_End);
        QTest::keyClicks(picker.txtSearchStr.get(), "e");
        EXPECT_EQ(picker.txtSearchStr->text(), "ME") << "typed characters are upper-cased";
        EXPECT_EQ(picker.Criteria, "ME");
        EXPECT_EQ(listed(picker), QStringList {"Medicines|MN"});

        QTest::keyClicks(picker.txtSearchStr.get(), "X");
        EXPECT_EQ(takeCalls(), (QStringList {"spNuclear_SearchRevenue '0','ME'", "spNuclear_SearchRevenue '0','MEX'"}));
        EXPECT_EQ(picker.grdDispWindow->Rows(), 2) << "one empty row";
        EXPECT_FALSE(picker.cmdSelect->isEnabled());
        QTest::keyClick(picker.txtSearchStr.get(), Qt::Key_Return);
        QTest::keyClick(picker.grdDispWindow.get(), Qt::Key_Return);
        EXPECT_TRUE(picker.isVisible()) << "Enter does nothing while the list is empty";

        QTest::keyClick(picker.txtSearchStr.get(), Qt::Key_Backspace);
        EXPECT_TRUE(picker.cmdSelect->isEnabled());
        QTest::keyClick(picker.txtSearchStr.get(), Qt::Key_Return);
    });
    ASSERT_TRUE(code.ValidateRevenue("M"));
    EXPECT_EQ(code.RevenueID(), "MN") << "Enter in the box selects the top row";
}

// Enter in the grid takes the current row: row 2 is Professional Fee, so the code is MD. Esc in
// the box cancels and leaves the picker not valid.
TEST_F(RevenueCodeTest, EnterInTheListSelectsAndEscCancels)
{
    ui.onModal<frmSearch>([](frmSearch &picker) {
        picker.grdDispWindow->setRow(2);
        QTest::keyClick(picker.grdDispWindow.get(), Qt::Key_Return);
    });
    ASSERT_TRUE(code.ValidateRevenue("M"));
    EXPECT_EQ(code.RevenueID(), "MD");

    ui.onModal<frmSearch>([](frmSearch &picker) { QTest::keyClick(picker.txtSearchStr.get(), Qt::Key_Escape); });
    EXPECT_FALSE(code.ValidateRevenue("M"));
    EXPECT_FALSE(ui::DefaultInstance<frmSearch>().Valid());
}

// With DisableSearch set, opening the picker runs no search at all, even though Criteria is set
// and the query has a '##' placeholder. The box and Select are both disabled.
TEST_F(RevenueCodeTest, DisableSearchRunsNoFirstSearchAndLocksTheBox)
{
    frmSearch &picker = ui::DefaultInstance<frmSearch>();
    picker.SearchCaption = "Revenue Codes";
    picker.Query = "spNuclear_SearchRevenue '0','##'";
    picker.Criteria = "M";
    picker.DisableSearch = true;
    ui.onModal<frmSearch>([this](frmSearch &f) {
        EXPECT_TRUE(takeCalls().isEmpty());
        EXPECT_FALSE(f.txtSearchStr->isEnabled());
        EXPECT_FALSE(f.cmdSelect->isEnabled());
        f.cmdCancel->click();
    });
    ui::showModal(picker);
    EXPECT_FALSE(picker.Valid());
}

TEST_F(RevenueCodeTest, TheSharedServiceIsOneInstance)
{
    // gRevenueCode returns the same object each time, so a lookup through one call is seen through
    // the next.
    EXPECT_EQ(&gRevenueCode(), &gRevenueCode());
    ASSERT_TRUE(gRevenueCode().ValidateRevenue("NU"));
    EXPECT_EQ(gRevenueCode().Revenue(), "Nuclear Medicine");
}

} // namespace

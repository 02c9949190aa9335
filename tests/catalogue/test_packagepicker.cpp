// The package picker: choosing a package, marking items un-used, and copying it into a request
// window's charge grid and un-used items grid; its refusals; what closing it enables.
#include "CatalogueFixture.h"
#include "catalogue/PackageCopy.h"
#include "catalogue/PackageTarget.h"
#include "catalogue/frmNuclearPackage.h"
#include "core/Globals.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A request window as the picker sees it: the 17-column charge grid, the 8-column grid of un-used
// items and the two save buttons.
class FakeRequest
    : public ui::Form
    , public PackageTarget
{
public:
    // The charge grid that PackageTarget::SourceGrid hands to the picker; setupUi gives it 17
    // columns and a header row, and the tests read the copied lines back from it.
    ui::Control<ui::FlexGrid> grdPackage {this, "grdPackage"};
    // The un-used items grid, handed over through PackageGrid(); copied items flagged "2" land
    // here, from column 1.
    ui::Control<ui::FlexGrid> mshflexPackageItems {this, "mshflexPackageItems"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdSavePrint {this, "cmdSavePrint"};
    // Each row passed to packageLineAdded, in call order: {1, 2, 3} when three items fill an empty
    // grid, {2, 3, 4} when one entered line comes first.
    QList<int> linesAdded;

    ui::FlexGrid &SourceGrid() override { return *grdPackage; }
    ui::FlexGrid &PackageGrid() override { return *mshflexPackageItems; }
    void packageLineAdded(int row) override { linesAdded << row; }
    // setupUi starts both save buttons disabled, so seeing them enabled after the picker closes
    // shows this was called; Accept and Exit lead here, the legend icons do not.
    void enablePackageSave() override
    {
        cmdSave->setEnabled(true);
        cmdSavePrint->setEnabled(true);
    }

    // The target must be set before showModal, which returns only once the script registered by
    // pick has closed the picker.
    void cmdPackage_Click()
    {
        frmNuclearPackage &picker = ui::DefaultInstance<frmNuclearPackage>();
        picker.Target = this;
        ui::showModal(picker);
    }

    // Column `col` of every line, from line 1.
    QStringList column(ui::FlexGrid &grid, int col)
    {
        // Row 0 is the header, so reading starts at 1; a grid left at its two starting rows yields
        // {""}.
        QStringList texts;
        for (int row = 1; row < grid.Rows(); ++row) {
            texts << grid.TextMatrix(row, col);
        }
        return texts;
    }

protected:
    // Both grids begin with 2 rows, a header and one blank line: copying three items into an empty
    // grid fills that line and adds two, giving Rows() == 4.
    void setupUi(QWidget *content) override
    {
        auto *layout = new QVBoxLayout(content);
        ui::FlexGrid *charges = grdPackage.bind(new ui::FlexGrid(content));
        charges->setCols(17);
        charges->setRows(2);
        // Only columns 0 to 13 get titles; columns 14 to 16 keep empty headers, and the copy
        // writes the package ID into column 15.
        const char *titles[] = {"",       "Department", "Code", "Particular", "Type", "Price",          "Quantity",
                                "Amount", "With Items", "",     "",           "",     "Inventory Code", "RoutinePrice"};
        for (int col = 0; col < 14; ++col) {
            charges->setTextMatrix(0, col, QString::fromLatin1(titles[col]));
        }
        ui::FlexGrid *unused = mshflexPackageItems.bind(new ui::FlexGrid(content));
        unused->setCols(8);
        unused->setRows(2);
        layout->addWidget(charges);
        layout->addWidget(unused);
        // Each button is bound into the layout, then disabled, so only enablePackageSave can turn
        // it on.
        for (ui::Control<QPushButton> *button : {&cmdSave, &cmdSavePrint}) {
            layout->addWidget(button->bind(new QPushButton(content)));
            (*button)->setEnabled(false);
        }
    }
};

// Another request window class, for the windows the picker must leave alone when they are not open.
class OtherRequest : public FakeRequest
{
};

// A real mouse click on the viewport, so the grid's own click handling runs; by default it hits
// column 2, the description in the package list and the code in the item grid.
void clickCell(ui::FlexGrid *grid, int row, int col = 2)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->cellRect(row, col).center() - grid->scrollingArea().topLeft());
}

// Every test starts with NP001 (three items), NP002 (one) and NP003 (none) for the department,
// plus XR001 under another DeptID.
class PackagePicker : public CatalogueTest
{
protected:
    PackagePicker()
    {
        addAdmPackage(QStringLiteral("NP001"), QStringLiteral("THYROID WORK-UP PACKAGE"), QStringLiteral("4700"));
        // Quantities 1, 2 and 3 against amounts 3200, 1500 and 100 give the unit prices 3200, 750
        // and 33.333333 expected after the copy; the last argument becomes the item's flag.
        addAdmPackageItem("NP001", "102", "NU", "THYROID SCAN", 1, "3200", "", "1");
        addAdmPackageItem("NP001", "20103", "MN", "DIPYRIDAMOLE 5MG/ML", 2, "1500", "179", "2");
        addAdmPackageItem("NP001", "30101", "UR", "SYRINGE 3CC", 3, "100", "224", "9");
        addAdmPackage(QStringLiteral("NP002"), QStringLiteral("RENAL PACKAGE"), QStringLiteral("5800"));
        addAdmPackageItem("NP002", "105", "NU", "RENAL SCAN", 1, "5800", "", "1");
        addAdmPackage(QStringLiteral("NP003"), QStringLiteral("EMPTY PACKAGE"), QStringLiteral("0"));
        // Written straight into the table with DeptID 12; the package list shows only a header and
        // NP001 to NP003, so this row is left out.
        data.insert(
            QStringLiteral("STATION..tbAdmPackage"),
            {{"PackageID", "XR001"}, {"Description", "ANOTHER DEPARTMENT'S"}, {"GrossAmount", "100"}, {"DeptID", 12}});
    }

    // Opens the picker from the request window and runs the script in it.
    void pick(FakeRequest &request, std::function<void(frmNuclearPackage &)> script)
    {
        // Registered before the click, because cmdPackage_Click blocks in showModal and the script
        // runs inside that modal run.
        ui.onModal<frmNuclearPackage>(std::move(script));
        request.cmdPackage_Click();
        // The closed picker's controls go with the event loop, as they would between two clicks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The default instance, shared by every test of this fixture; each test calls load() before
    // picking.
    FakeRequest &request = ui::DefaultInstance<FakeRequest>();
};

} // namespace

TEST_F(PackagePicker, ListsTheDepartmentsPackagesAndTheChosenOnesItems)
{
    request.load();
    pick(request, [](frmNuclearPackage &picker) {
        ui::FlexGrid *packages = picker.mshflexPackage.get();
        // A header plus NP001 to NP003; XR001 is not listed.
        EXPECT_EQ(packages->Rows(), 4);
        EXPECT_EQ(packages->TextMatrix(0, 1), QStringLiteral("Code"));
        EXPECT_EQ(packages->TextMatrix(0, 2), QStringLiteral("Description"));
        EXPECT_EQ(packages->TextMatrix(3, 1), QStringLiteral("NP003"));
        // Column 3 is kept but hidden at width 0.
        EXPECT_EQ(packages->ColWidth(3), 0);
        // Accept stays disabled until a package with items is clicked.
        EXPECT_FALSE(picker.cmdOption(1)->isEnabled());

        clickCell(packages, 1);
        EXPECT_TRUE(picker.cmdOption(1)->isEnabled());
        EXPECT_EQ(picker.lblInfo(1)->text(), QStringLiteral("THYROID WORK-UP PACKAGE"));
        EXPECT_EQ(picker.lblInfo(2)->text(), QStringLiteral("Gross: 4700"));
        // setCurrentCell picks the cell that the Cell* getters then read, so the chosen row's
        // formatting can be checked.
        packages->setCurrentCell(1, 2);
        EXPECT_TRUE(packages->CellFontBold());
        EXPECT_EQ(packages->CellForeColor(), 0x0000FFu);

        ui::FlexGrid *items = picker.mshflexPackageItems.get();
        // NP001's three items under a header, in 9 columns; column 8 holds each item's flag.
        EXPECT_EQ(items->Rows(), 4);
        EXPECT_EQ(items->Cols(), 9);
        EXPECT_EQ(items->TextMatrix(0, 2), QStringLiteral("Code"));
        EXPECT_EQ(items->TextMatrix(2, 2), QStringLiteral("20103"));
        EXPECT_EQ(items->TextMatrix(2, 8), QStringLiteral("2"));
        const bool pictured[] = {true, true, false}; // flags "1", "2" and "9"
        for (int row = 1; row <= 3; ++row) {
            items->setCurrentCell(row, 1);
            EXPECT_EQ(!items->CellPicture().isNull(), pictured[row - 1]) << row;
        }

        // A package without items disables Accept and the item grid.
        clickCell(packages, 3);
        EXPECT_FALSE(picker.cmdOption(1)->isEnabled());
        EXPECT_FALSE(items->isEnabled());
        // A legend icon closes the picker without copying, ending the modal run.
        picker.imgLegend(1)->click();
    });
}

TEST_F(PackagePicker, AcceptCopiesEveryItemIntoAnEmptyGridFromLineOne)
{
    request.load();
    pick(request, [](frmNuclearPackage &picker) {
        clickCell(picker.mshflexPackage.get(), 1);
        picker.cmdOption(1)->click();
    });
    // Accept unloads the picker once the copy is done.
    EXPECT_FALSE(ui::DefaultInstance<frmNuclearPackage>().isLoaded());
    ui::FlexGrid &charges = *request.grdPackage;
    ASSERT_EQ(charges.Rows(), 4);
    // Columns 5 and 10 get amount / quantity (1500 / 2 = 750, 100 / 3 = 33.333333), column 7 keeps
    // the whole amount, column 0 numbers the line with a leading space, and column 15 carries the
    // package ID.
    const QStringList expected[] = {
        {" 1", "NU", "102", "THYROID SCAN", "", "3200", "1", "3200", "", "", "3200", "", "", "", "", "NP001", ""},
        {" 2", "MN", "20103", "DIPYRIDAMOLE 5MG/ML", "", "750", "2", "1500", "", "", "750", "", "", "", "", "NP001",
         ""},
        {" 3", "UR", "30101", "SYRINGE 3CC", "", "33.333333", "3", "100", "", "", "33.333333", "", "", "", "", "NP001",
         ""},
    };
    for (int row = 1; row <= 3; ++row) {
        QStringList line;
        for (int col = 0; col < 17; ++col) {
            line << charges.TextMatrix(row, col);
        }
        EXPECT_EQ(line, expected[row - 1]) << row;
    }
    EXPECT_EQ(request.linesAdded, QList<int>({1, 2, 3}));

    ui::FlexGrid &unused = *request.mshflexPackageItems;
    // Only DIPYRIDAMOLE, whose flag is "2", goes to the un-used grid; it fills the blank line, so
    // Rows() stays 2.
    ASSERT_EQ(unused.Rows(), 2);
    QStringList unusedLine;
    for (int col = 1; col < 8; ++col) {
        unusedLine << unused.TextMatrix(1, col);
    }
    EXPECT_EQ(unusedLine, QStringList({"20103", "MN", "DIPYRIDAMOLE 5MG/ML", "2", "750", "179", "NP001"}));
    EXPECT_TRUE(request.cmdSave->isEnabled());
    EXPECT_TRUE(request.cmdSavePrint->isEnabled());
    // Accept also sets the global package flag.
    EXPECT_TRUE(gIsPackage);
}

TEST_F(PackagePicker, AcceptAppendsAfterLinesAlreadyEntered)
{
    request.load();
    request.grdPackage->setTextMatrix(1, 1, QStringLiteral("NU"));
    request.grdPackage->setTextMatrix(1, 2, QStringLiteral("101"));
    // Any text in column 1 keeps the un-used grid's first line, so the un-used item is appended at
    // row 2.
    request.mshflexPackageItems->setTextMatrix(1, 1, QStringLiteral("OLD"));
    pick(request, [](frmNuclearPackage &picker) {
        clickCell(picker.mshflexPackage.get(), 1);
        picker.cmdOption(1)->click();
    });
    ui::FlexGrid &charges = *request.grdPackage;
    EXPECT_EQ(request.column(charges, 2), QStringList({"101", "102", "20103", "30101"}));
    EXPECT_EQ(request.column(charges, 0), QStringList({"", " 2", " 3", " 4"}));
    EXPECT_EQ(request.column(*request.mshflexPackageItems, 1), QStringList({"OLD", "20103"}));
    EXPECT_EQ(request.linesAdded, QList<int>({2, 3, 4}));
}

TEST_F(PackagePicker, AllItemsUnusedIsRefusedUntilOneIsMarkedBack)
{
    request.load();
    pick(request, [this](frmNuclearPackage &picker) {
        clickCell(picker.mshflexPackage.get(), 1);
        ui::FlexGrid *items = picker.mshflexPackageItems.get();
        // A click toggles an item's flag: row 1 goes from "1" to "2", joining row 2, which starts
        // at "2".
        clickCell(items, 1);
        clickCell(items, 3); // its flag "9" counts as used and becomes "1"
        // The second click marks row 3 un-used, so every flag reads "2".
        clickCell(items, 3);
        EXPECT_EQ(request.column(*items, 8), QStringList({"2", "2", "2"}));
        items->setCurrentCell(1, 4);
        // A marked item's column 4 takes a different fore colour.
        EXPECT_EQ(items->CellForeColor(), 0x0000FFu);

        // The expected message is set up before the click that raises it: with every item un-used
        // Accept refuses, the picker stays open and the charge grid keeps its blank line.
        ui.expectMessage(QStringLiteral("Please select Package Items!"))
            .withIcon(ui::Icon::Critical)
            .withTitle(QStringLiteral("Message"));
        picker.cmdOption(1)->click();
        EXPECT_TRUE(picker.isLoaded());
        EXPECT_EQ(request.grdPackage->Rows(), 2);
        EXPECT_EQ(request.grdPackage->TextMatrix(1, 1), QString());

        // Marking row 3 back sets its flag to "1" and its text colour to the system window text.
        clickCell(items, 3);
        EXPECT_EQ(items->TextMatrix(3, 8), QStringLiteral("1"));
        items->setCurrentCell(3, 4);
        EXPECT_EQ(items->CellForeColor(), ui::toVbColor(ui::vbColor(ui::SystemWindowText)));
        picker.cmdOption(1)->click();
    });
    // Un-used items are still charged: all three lines are copied, while only items 1 and 2 also
    // go to the un-used grid.
    EXPECT_EQ(request.column(*request.grdPackage, 2), QStringList({"102", "20103", "30101"}));
    EXPECT_EQ(request.column(*request.mshflexPackageItems, 1), QStringList({"102", "20103"}));
}

TEST_F(PackagePicker, AZeroQuantityIsRefusedAndNothingIsWritten)
{
    addAdmPackage(QStringLiteral("NP004"), QStringLiteral("BROKEN PACKAGE"), QStringLiteral("900"));
    addAdmPackageItem("NP004", "101", "NU", "BONE SCAN", 1, "800", "", "1");
    // A zero quantity here makes PackageCopy::check refuse the whole package.
    addAdmPackageItem("NP004", "30104", "UR", "ALCOHOL SWAB", 0, "100", "224", "1");
    request.load();
    pick(request, [this](frmNuclearPackage &picker) {
        // NP004 is listed after NP003, at row 4.
        clickCell(picker.mshflexPackage.get(), 4);
        ui.expectMessage(QStringLiteral("Quantity must be at least 1."))
            .withIcon(ui::Icon::Exclamation)
            .withButtons(ui::Buttons::OK)
            .withTitle(QStringLiteral("Message"));
        // The refusal comes before anything is written, so both grids keep their blank first line.
        picker.cmdOption(1)->click();
        EXPECT_TRUE(picker.isLoaded());
        EXPECT_EQ(request.grdPackage->TextMatrix(1, 1), QString());
        EXPECT_EQ(request.mshflexPackageItems->TextMatrix(1, 1), QString());
        picker.imgLegend(1)->click();
    });
    EXPECT_EQ(request.grdPackage->Rows(), 2);
}

TEST_F(PackagePicker, TheLastPackageChosenIsTheOneCopied)
{
    request.load();
    pick(request, [](frmNuclearPackage &picker) {
        clickCell(picker.mshflexPackage.get(), 1);
        // Marking an item of NP001 and then choosing NP002 leaves no mark behind: NP002's one item
        // is copied and the un-used grid keeps its blank line.
        clickCell(picker.mshflexPackageItems.get(), 1);
        clickCell(picker.mshflexPackage.get(), 2);
        picker.cmdOption(1)->click();
    });
    EXPECT_EQ(request.column(*request.grdPackage, 2), QStringList({"105"}));
    EXPECT_EQ(request.column(*request.grdPackage, 15), QStringList({"NP002"}));
    EXPECT_EQ(request.column(*request.mshflexPackageItems, 1), QStringList({""}));
}

TEST_F(PackagePicker, ExitEnablesTheOpenRequestWindowsOnly)
{
    // DefaultInstance creates the window without loading it.
    OtherRequest &closed = ui::DefaultInstance<OtherRequest>();
    request.load();
    // Exit copies nothing, but still enables save and sets the global package flag.
    pick(request, [](frmNuclearPackage &picker) { picker.cmdOption(0)->click(); });
    EXPECT_TRUE(request.cmdSave->isEnabled());
    EXPECT_TRUE(request.cmdSavePrint->isEnabled());
    EXPECT_TRUE(gIsPackage);
    EXPECT_EQ(request.grdPackage->TextMatrix(1, 1), QString());
    // Enabling save does not load a window that was not open.
    EXPECT_FALSE(closed.isLoaded());

    // With the other window open too, both get their save buttons.
    closed.load();
    // Disabled again so that the check below shows Exit turned it back on.
    closed.cmdSave->setEnabled(false);
    pick(request, [](frmNuclearPackage &picker) { picker.cmdOption(0)->click(); });
    EXPECT_TRUE(closed.cmdSave->isEnabled());
}

TEST_F(PackagePicker, TheIconsCloseWithoutEnablingAnything)
{
    request.load();
    // Each pass opens the picker again, since every icon closes it.
    for (int icon : {1, 2, 0}) {
        pick(request, [icon](frmNuclearPackage &picker) {
            clickCell(picker.mshflexPackage.get(), 1);
            picker.imgLegend(icon)->click();
        });
        EXPECT_FALSE(ui::DefaultInstance<frmNuclearPackage>().isLoaded());
    }
    EXPECT_FALSE(request.cmdSave->isEnabled());
    EXPECT_FALSE(gIsPackage);
    EXPECT_EQ(request.grdPackage->TextMatrix(1, 1), QString());
}

TEST_F(PackagePicker, NoPackagesLeavesOnlyExit)
{
    // An empty data folder, so the department has no packages at all.
    TestDataFolder empty;
    gConnection = std::make_shared<db::Connection>(empty.connection());
    request.load();
    pick(request, [](frmNuclearPackage &picker) {
        EXPECT_FALSE(picker.mshflexPackage->isEnabled());
        // The list keeps only its header and one blank line, and is disabled.
        EXPECT_EQ(picker.mshflexPackage->Rows(), 2);
        EXPECT_FALSE(picker.cmdOption(1)->isEnabled());
        picker.cmdOption(0)->click();
    });
    EXPECT_TRUE(gIsPackage);
}

// The amount is trimmed, the result rounded to six decimals and trailing zeros dropped: " 45.50 "
// / 1 gives "45.5", 200 / 3 gives "66.666667".
TEST(PackageCopyRules, UnitPriceAndChecks)
{
    const struct
    {
        const char *amount;
        const char *quantity;
        const char *price;
    } prices[] = {{"1500", "2", "750"}, {"100", "3", "33.333333"}, {"200", "3", "66.666667"}, {" 45.50 ", "1", "45.5"}};
    for (const auto &p : prices) {
        PackageItem item;
        item.amount = QString::fromLatin1(p.amount);
        item.quantity = QString::fromLatin1(p.quantity);
        EXPECT_EQ(PackageCopy::unitPrice(item), QString::fromLatin1(p.price)) << p.amount << "/" << p.quantity;
    }

    auto items = [](std::initializer_list<std::pair<const char *, const char *>> flagsAndQuantities) {
        QList<PackageItem> list;
        for (const auto &[flag, quantity] : flagsAndQuantities) {
            PackageItem item;
            item.flag = QString::fromLatin1(flag);
            item.quantity = QString::fromLatin1(quantity);
            list << item;
        }
        return list;
    };
    using R = PackageCopy::Refusal;
    // Flags are compared trimmed (" 2 " counts as un-used), and a flag other than "2", such as
    // "x", counts as used.
    EXPECT_EQ(PackageCopy::check(items({{"1", "1"}, {" 2 ", "2"}})), R::None);
    EXPECT_EQ(PackageCopy::check(items({{"x", "1"}})), R::None);
    EXPECT_EQ(PackageCopy::check(items({{"2", "1"}, {"2 ", "1"}})), R::NoItemSelected);
    // An empty list is refused like a list whose items are all un-used.
    EXPECT_EQ(PackageCopy::check({}), R::NoItemSelected);
    // Zero, empty, non-numeric, fractional and negative quantities are all refused, even on an
    // un-used item.
    for (const char *quantity : {"0", "", "abc", "0.5", "-1"}) {
        EXPECT_EQ(PackageCopy::check(items({{"1", "1"}, {"2", quantity}})), R::QuantityBelowOne) << quantity;
    }
}

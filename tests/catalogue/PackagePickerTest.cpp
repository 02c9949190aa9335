// The package picker: choosing a package, marking items un-used, and copying it into a request
// window's charge grid and un-used items grid; its refusals; what closing it enables.
#include "CatalogueFixture.h"
#include "catalogue/PackageCopy.h"
#include "catalogue/PackageTarget.h"
#include "catalogue/frmNuclearPackage.h"
#include "core/ChargeLines.h"
#include "core/Globals.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ModalRunner.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A request window as the picker sees it: its charge lines (one blank line, as a new request has), its
// un-used package items and the two save buttons.
class FakeRequest
    : public ui::Form
    , public PackageTarget
{
public:
    // Bound to a real push button in setupUi. enablePackageSave and the Exit test read its enabled
    // state.
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdSavePrint {this, "cmdSavePrint"};
    // Starts with one blank line, as a new request has.
    ChargeLines lines;
    QList<UnusedPackageItem> unused;
    // The line number each added line went to (1 the first).
    QList<int> linesAdded;

    // ChargeLines::add fills this blank line first, so three package items make three lines, not
    // four.
    FakeRequest() { lines.append(); }

    // add returns a zero-based index, and +1 records it as a line number: the first item, placed
    // in the blank line, records 1.
    void addPackageLine(const ChargeLine &line) override { linesAdded << lines.add(line) + 1; }
    void addUnusedPackageItem(const UnusedPackageItem &item) override { unused << item; }
    // The picker calls this on Accept and on Exit. Both buttons start disabled in setupUi, so a
    // test can tell whether it ran.
    void enablePackageSave() override
    {
        cmdSave->setEnabled(true);
        cmdSavePrint->setEnabled(true);
    }

    void cmdPackage_Click()
    {
        // The picker is a default instance. Target must be set before it shows, since Accept and
        // Exit report to it.
        frmNuclearPackage &picker = ui::DefaultInstance<frmNuclearPackage>();
        picker.Target = this;
        // Returns once the picker has closed. By then the script registered for it has run.
        ui::showModal(picker);
    }

    // The codes of the charge lines, line 1 first.
    QStringList codes() const
    {
        QStringList texts;
        for (const ChargeLine &line : lines) {
            // A blank line contributes an empty code.
            texts << line.code;
        }
        return texts;
    }
    QStringList unusedCodes() const
    {
        QStringList texts;
        for (const UnusedPackageItem &item : unused) {
            texts << item.code;
        }
        return texts;
    }

    // Column `col` of every line of one of the picker's grids, from line 1.
    static QStringList column(ui::FlexGrid &grid, int col)
    {
        QStringList texts;
        // Row 0 is the grid's header, so data rows run from 1 to Rows() - 1.
        for (int row = 1; row < grid.Rows(); ++row) {
            texts << grid.TextMatrix(row, col);
        }
        return texts;
    }

protected:
    void setupUi(QWidget *content) override
    {
        auto *layout = new QVBoxLayout(content);
        // Each button is bound, added to the layout and disabled.
        for (ui::Control<QPushButton> *button : {&cmdSave, &cmdSavePrint}) {
            // bind returns the widget it binds, so the new button goes straight into the layout.
            layout->addWidget(button->bind(new QPushButton(content)));
            (*button)->setEnabled(false);
        }
    }
};

// A charge line's values as the request shows them: department, code, particular, type, price,
// quantity, amount, the selling price and the package code.
QStringList shown(const ChargeLine &line)
{
    // A missing money value shows as an empty cell, not as zero.
    const auto money = [](const std::optional<Money> &value) {
        return value ? value->plainText() : QString();
    };
    // A quantity that is not set also shows as empty.
    return {line.department,    line.code,
            line.particular,    line.type,
            money(line.price),  line.quantity ? QString::number(*line.quantity) : QString(),
            money(line.amount), money(line.sellingPrice),
            line.packageCode};
}

// Another request window class, for the windows the picker must leave alone when they are not open.
class OtherRequest : public FakeRequest
{
};

// A stored number as the package's columns give it (text read as its leading number).
Money number(const char *text)
{
    // Read through Value as stored columns are, so " 45.50 " becomes 45.5.
    return Value(QString::fromLatin1(text)).toMoney();
}

void clickCell(ui::FlexGrid *grid, int row, int col = 2)
{
    // Mouse positions are relative to the viewport, so the cell's centre is shifted by the
    // top-left of the scrolling area. Column 2 is clicked unless another is given.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->cellRect(row, col).center() - grid->scrollingArea().topLeft());
}

class PackagePicker : public CatalogueTest
{
protected:
    PackagePicker()
    {
        // NP001 has three items with flags "1", "2" and "9", and one amount (100 over 3) that does
        // not divide evenly by its quantity.
        addAdmPackage(QStringLiteral("NP001"), QStringLiteral("THYROID WORK-UP PACKAGE"), QStringLiteral("4700"));
        addAdmPackageItem("NP001", "102", "NU", "THYROID SCAN", 1, "3200", "", "1");
        addAdmPackageItem("NP001", "20103", "MN", "DIPYRIDAMOLE 5MG/ML", 2, "1500", "179", "2");
        addAdmPackageItem("NP001", "30101", "UR", "SYRINGE 3CC", 3, "100", "224", "9");
        addAdmPackage(QStringLiteral("NP002"), QStringLiteral("RENAL PACKAGE"), QStringLiteral("5800"));
        addAdmPackageItem("NP002", "105", "NU", "RENAL SCAN", 1, "5800", "", "1");
        // NP003 has no items, for the case where Accept is disabled.
        addAdmPackage(QStringLiteral("NP003"), QStringLiteral("EMPTY PACKAGE"), QStringLiteral("0"));
        // Inserted directly so that it carries department 12 instead of 11. The package list must
        // leave it out, which gives a header and three rows.
        data.insert(
            QStringLiteral("STATION..tbAdmPackage"),
            {{"PackageID", "XR001"}, {"Description", "ANOTHER DEPARTMENT'S"}, {"GrossAmount", "100"}, {"DeptID", 12}});
    }

    // Opens the picker from the request window and runs the script in it.
    void pick(FakeRequest &request, std::function<void(frmNuclearPackage &)> script)
    {
        // The script is registered before the click because showModal does not return until the
        // picker closes.
        ui.onModal<frmNuclearPackage>(std::move(script));
        request.cmdPackage_Click();
        // The closed picker's controls go with the event loop, as they would between two clicks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The request window's default instance; each test loads it itself.
    FakeRequest &request = ui::DefaultInstance<FakeRequest>();
};

} // namespace

TEST_F(PackagePicker, ListsTheDepartmentsPackagesAndTheChosenOnesItems)
{
    request.load();
    pick(request, [](frmNuclearPackage &picker) {
        ui::FlexGrid *packages = picker.mshflexPackage.get();
        // The header row plus the three packages of department 11.
        EXPECT_EQ(packages->Rows(), 4);
        EXPECT_EQ(packages->TextMatrix(0, 1), QStringLiteral("Code"));
        EXPECT_EQ(packages->TextMatrix(0, 2), QStringLiteral("Description"));
        EXPECT_EQ(packages->TextMatrix(3, 1), QStringLiteral("NP003"));
        // Column 3 exists but is hidden at width zero.
        EXPECT_EQ(packages->ColWidth(3), 0);
        // Accept stays disabled until a package is chosen.
        EXPECT_FALSE(picker.cmdOption(1)->isEnabled());

        clickCell(packages, 1);
        EXPECT_TRUE(picker.cmdOption(1)->isEnabled());
        EXPECT_EQ(picker.lblInfo(1)->text(), QStringLiteral("THYROID WORK-UP PACKAGE"));
        EXPECT_EQ(picker.lblInfo(2)->text(), QStringLiteral("Gross: 4,700.00"));
        // Moving the current cell makes the Cell* getters read that cell. The chosen row is bold
        // and drawn in the checked colour.
        packages->setCurrentCell(1, 2);
        EXPECT_TRUE(packages->CellFontBold());
        EXPECT_EQ(packages->CellForeColor(), 0x0000FFu);

        ui::FlexGrid *items = picker.mshflexPackageItems.get();
        // The header plus three items, across nine columns; column 8 holds each item's flag.
        EXPECT_EQ(items->Rows(), 4);
        EXPECT_EQ(items->Cols(), 9);
        EXPECT_EQ(items->TextMatrix(0, 2), QStringLiteral("Code"));
        EXPECT_EQ(items->TextMatrix(2, 2), QStringLiteral("20103"));
        EXPECT_EQ(items->TextMatrix(2, 8), QStringLiteral("2"));
        // Items with flags "1" and "2" show a picture in column 1; the item with "9" shows none.
        const bool pictured[] = {true, true, false}; // flags "1", "2" and "9"
        for (int row = 1; row <= 3; ++row) {
            items->setCurrentCell(row, 1);
            EXPECT_EQ(!items->CellPicture().isNull(), pictured[row - 1]) << row;
        }

        // A package without items disables Accept and the item grid.
        clickCell(packages, 3);
        EXPECT_FALSE(picker.cmdOption(1)->isEnabled());
        EXPECT_FALSE(items->isEnabled());
        // The icon closes the picker without copying, so the modal show can return.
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
    // Accept unloads the picker.
    EXPECT_FALSE(ui::DefaultInstance<frmNuclearPackage>().isLoaded());
    ASSERT_EQ(request.lines.size(), 3);
    // Unit price is amount over quantity: 1500/2 = 750 and 100/3 = 33.333333. The type stays empty
    // and the selling price equals the unit price.
    const QStringList expected[] = {
        {"NU", "102", "THYROID SCAN", "", "3200", "1", "3200", "3200", "NP001"},
        {"MN", "20103", "DIPYRIDAMOLE 5MG/ML", "", "750", "2", "1500", "750", "NP001"},
        {"UR", "30101", "SYRINGE 3CC", "", "33.333333", "3", "100", "33.333333", "NP001"},
    };
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(shown(request.lines.at(line)), expected[line]) << line + 1;
        EXPECT_EQ(request.lines.at(line).origin, ChargeLine::Origin::Package) << line + 1;
    }
    // The first item goes into the blank line, so the line numbers run 1, 2, 3.
    EXPECT_EQ(request.linesAdded, QList<int>({1, 2, 3}));

    // Only the item flagged "2" is un-used. It is still copied as a charge line, and it is also
    // listed here with its unit price and location.
    ASSERT_EQ(request.unused.size(), 1);
    const UnusedPackageItem &item = request.unused.first();
    EXPECT_EQ(QStringList({item.code, item.revenue, item.description, QString::number(item.quantity),
                           item.unitPrice.plainText(), item.location, item.packageCode}),
              QStringList({"20103", "MN", "DIPYRIDAMOLE 5MG/ML", "2", "750", "179", "NP001"}));
    EXPECT_TRUE(request.cmdSave->isEnabled());
    EXPECT_TRUE(request.cmdSavePrint->isEnabled());
    // Accept sets the global package flag that the fixture cleared.
    EXPECT_TRUE(gIsPackage);
}

// By keys alone: Tab reaches the package list, Enter chooses the package under the cursor and goes on to
// its items, Space marks the item under the cursor used or un-used, Enter accepts.
TEST_F(PackagePicker, ByKeysAloneChooseMarkAndAccept)
{
    request.load();
    pick(request, [](frmNuclearPackage &picker) {
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
        // At most 12 Tabs, so a focus chain that never reaches the grid fails the ASSERT instead
        // of looping.
        for (int tab = 0; tab < 12 && QApplication::focusWidget() != picker.mshflexPackage.get(); ++tab) {
            keys::press(Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), picker.mshflexPackage.get()) << "Tab reaches the package list";
        picker.mshflexPackage->setCurrentCell(2, 2);
        // From row 2, Up moves to row 1, so Enter chooses NP001.
        keys::press(Qt::Key_Up);
        keys::press(Qt::Key_Return);
        EXPECT_EQ(picker.lblInfo(1)->text(), QStringLiteral("THYROID WORK-UP PACKAGE"));
        ASSERT_EQ(QApplication::focusWidget(), picker.mshflexPackageItems.get()) << "Enter goes on to the items";
        ui::FlexGrid *items = picker.mshflexPackageItems.get();
        // Space toggles an item between "1" and "2". The third item keeps its "9" because no key
        // reached it.
        keys::press(Qt::Key_Space); // item 1, used: now un-used
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Space); // item 2, un-used: now used
        EXPECT_EQ(FakeRequest::column(*items, 8), QStringList({"2", "1", "9"}));
        keys::press(Qt::Key_Return);
    });
    EXPECT_FALSE(ui::DefaultInstance<frmNuclearPackage>().isLoaded());
    // Every item is copied whatever its mark; only the un-used list follows the marks.
    EXPECT_EQ(request.codes(), QStringList({"102", "20103", "30101"}));
    EXPECT_EQ(request.unusedCodes(), QStringList({"102"}));
}

TEST_F(PackagePicker, AcceptAppendsAfterLinesAlreadyEntered)
{
    request.load();
    // Filling the blank line stands for a line entered by hand, so the copy has to append after
    // it.
    request.lines[0].department = QStringLiteral("NU");
    request.lines[0].code = QStringLiteral("101");
    UnusedPackageItem old;
    old.code = QStringLiteral("OLD");
    request.unused << old;
    pick(request, [](frmNuclearPackage &picker) {
        clickCell(picker.mshflexPackage.get(), 1);
        picker.cmdOption(1)->click();
    });
    EXPECT_EQ(request.codes(), QStringList({"101", "102", "20103", "30101"}));
    EXPECT_EQ(request.lines.at(0).origin, ChargeLine::Origin::Entered);
    // The earlier un-used item stays first, and the new one is appended.
    EXPECT_EQ(request.unusedCodes(), QStringList({"OLD", "20103"}));
    EXPECT_EQ(request.linesAdded, QList<int>({2, 3, 4}));
}

TEST_F(PackagePicker, AllItemsUnusedIsRefusedUntilOneIsMarkedBack)
{
    request.load();
    pick(request, [this](frmNuclearPackage &picker) {
        clickCell(picker.mshflexPackage.get(), 1);
        ui::FlexGrid *items = picker.mshflexPackageItems.get();
        clickCell(items, 1);
        // Clicking the flag "9" item makes it "1", and a second click makes it "2", so all three
        // items end up un-used.
        clickCell(items, 3); // its flag "9" counts as used and becomes "1"
        clickCell(items, 3);
        EXPECT_EQ(request.column(*items, 8), QStringList({"2", "2", "2"}));
        items->setCurrentCell(1, 4);
        // Un-used items are drawn in the checked colour.
        EXPECT_EQ(items->CellForeColor(), 0x0000FFu);

        // The expectation is set before the click that raises the message, so the scripted box can
        // answer it.
        ui.expectMessage(QStringLiteral("Please select Package Items!"))
            .withIcon(ui::Icon::Critical)
            .withTitle(QStringLiteral("Message"));
        picker.cmdOption(1)->click();
        // The refusal keeps the picker open and copies nothing; the blank line stays blank.
        EXPECT_TRUE(picker.isLoaded());
        EXPECT_EQ(request.lines.size(), 1);
        EXPECT_EQ(request.lines.at(0).department, QString());

        clickCell(items, 3);
        EXPECT_EQ(items->TextMatrix(3, 8), QStringLiteral("1"));
        items->setCurrentCell(3, 4);
        // Once marked used again, item 3 goes back to the system text colour.
        EXPECT_EQ(items->CellForeColor(), ui::toVbColor(ui::vbColor(ui::SystemWindowText)));
        picker.cmdOption(1)->click();
    });
    EXPECT_EQ(request.codes(), QStringList({"102", "20103", "30101"}));
    // All three items are copied, and items 1 and 2 stay un-used.
    EXPECT_EQ(request.unusedCodes(), QStringList({"102", "20103"}));
}

TEST_F(PackagePicker, AZeroQuantityIsRefusedAndNothingIsWritten)
{
    // NP004 becomes the fourth row of the list. Its second item has quantity 0.
    addAdmPackage(QStringLiteral("NP004"), QStringLiteral("BROKEN PACKAGE"), QStringLiteral("900"));
    addAdmPackageItem("NP004", "101", "NU", "BONE SCAN", 1, "800", "", "1");
    addAdmPackageItem("NP004", "30104", "UR", "ALCOHOL SWAB", 0, "100", "224", "1");
    request.load();
    pick(request, [this](frmNuclearPackage &picker) {
        clickCell(picker.mshflexPackage.get(), 4);
        ui.expectMessage(QStringLiteral("Quantity must be at least 1."))
            .withIcon(ui::Icon::Exclamation)
            .withButtons(ui::Buttons::OK)
            .withTitle(QStringLiteral("Message"));
        // The quantity check runs before anything is copied, so the request's lines and un-used
        // list stay untouched.
        picker.cmdOption(1)->click();
        EXPECT_TRUE(picker.isLoaded());
        EXPECT_EQ(request.lines.at(0).department, QString());
        EXPECT_TRUE(request.unused.isEmpty());
        picker.imgLegend(1)->click();
    });
    EXPECT_EQ(request.lines.size(), 1);
}

TEST_F(PackagePicker, TheLastPackageChosenIsTheOneCopied)
{
    request.load();
    pick(request, [](frmNuclearPackage &picker) {
        clickCell(picker.mshflexPackage.get(), 1);
        // An item of NP001 is marked, then NP002 is chosen. Its items replace the list, so only
        // NP002 is copied.
        clickCell(picker.mshflexPackageItems.get(), 1);
        clickCell(picker.mshflexPackage.get(), 2);
        picker.cmdOption(1)->click();
    });
    // The blank line takes NP002's single item, and nothing is un-used.
    EXPECT_EQ(request.codes(), QStringList({"105"}));
    EXPECT_EQ(request.lines.at(0).packageCode, QStringLiteral("NP002"));
    EXPECT_EQ(request.unusedCodes(), QStringList());
}

TEST_F(PackagePicker, ExitEnablesTheOpenRequestWindowsOnly)
{
    // The default instance is fetched but not loaded. The picker must leave it unloaded when it
    // enables save buttons.
    OtherRequest &closed = ui::DefaultInstance<OtherRequest>();
    request.load();
    // cmdOption(0) is Exit. It copies nothing but still enables saving and sets gIsPackage.
    pick(request, [](frmNuclearPackage &picker) { picker.cmdOption(0)->click(); });
    EXPECT_TRUE(request.cmdSave->isEnabled());
    EXPECT_TRUE(request.cmdSavePrint->isEnabled());
    EXPECT_TRUE(gIsPackage);
    EXPECT_EQ(request.lines.at(0).department, QString());
    // Exit left the unloaded window unloaded.
    EXPECT_FALSE(closed.isLoaded());

    // With the other window open too, both get their save buttons.
    closed.load();
    // Disabled after loading, so the check below shows that Exit enabled it.
    closed.cmdSave->setEnabled(false);
    pick(request, [](frmNuclearPackage &picker) { picker.cmdOption(0)->click(); });
    EXPECT_TRUE(closed.cmdSave->isEnabled());
}

TEST_F(PackagePicker, TheIconsCloseWithoutEnablingAnything)
{
    request.load();
    // Each of the three icons closes the picker. Unlike Exit, none of them enables the save
    // buttons or sets the flag.
    for (int icon : {1, 2, 0}) {
        pick(request, [icon](frmNuclearPackage &picker) {
            clickCell(picker.mshflexPackage.get(), 1);
            picker.imgLegend(icon)->click();
        });
        EXPECT_FALSE(ui::DefaultInstance<frmNuclearPackage>().isLoaded());
    }
    EXPECT_FALSE(request.cmdSave->isEnabled());
    EXPECT_FALSE(gIsPackage);
    EXPECT_EQ(request.lines.at(0).department, QString());
}

TEST_F(PackagePicker, NoPackagesLeavesOnlyExit)
{
    TestDataFolder empty;
    // An empty folder has no packages. The picker reads through the global connection, so
    // repointing it is enough; the fixture's destructor resets it.
    gConnection = std::make_shared<db::Connection>(empty.connection());
    request.load();
    pick(request, [](frmNuclearPackage &picker) {
        EXPECT_FALSE(picker.mshflexPackage->isEnabled());
        // With no packages the disabled grid holds the header and one blank row.
        EXPECT_EQ(picker.mshflexPackage->Rows(), 2);
        EXPECT_FALSE(picker.cmdOption(1)->isEnabled());
        picker.cmdOption(0)->click();
    });
    // Exit sets the flag even with nothing to choose.
    EXPECT_TRUE(gIsPackage);
}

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
        item.amount = number(p.amount);
        item.quantity = number(p.quantity);
        EXPECT_EQ(PackageCopy::unitPrice(item).plainText(), QString::fromLatin1(p.price))
            << p.amount << "/" << p.quantity;
    }

    auto items = [](std::initializer_list<std::pair<const char *, const char *>> flagsAndQuantities) {
        QList<PackageItem> list;
        for (const auto &[flag, quantity] : flagsAndQuantities) {
            PackageItem item;
            item.flag = QString::fromLatin1(flag);
            item.quantity = number(quantity);
            list << item;
        }
        return list;
    };
    using R = PackageCopy::Refusal;
    // Flags are trimmed, so " 2 " is un-used. Any flag other than "2" counts as used, so "x"
    // passes.
    EXPECT_EQ(PackageCopy::check(items({{"1", "1"}, {" 2 ", "2"}})), R::None);
    EXPECT_EQ(PackageCopy::check(items({{"x", "1"}})), R::None);
    // All items un-used, or no items at all, is refused as no item selected.
    EXPECT_EQ(PackageCopy::check(items({{"2", "1"}, {"2 ", "1"}})), R::NoItemSelected);
    EXPECT_EQ(PackageCopy::check({}), R::NoItemSelected);
    // The item with the bad quantity is the un-used one and is still refused. Empty, non-numeric,
    // fractional and negative quantities all count as below one.
    for (const char *quantity : {"0", "", "abc", "0.5", "-1"}) {
        EXPECT_EQ(PackageCopy::check(items({{"1", "1"}, {"2", quantity}})), R::QuantityBelowOne) << quantity;
    }
}

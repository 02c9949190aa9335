// The charge grid driven by keys: Enter through every editable cell, a request keyed without the
// mouse, F3, accepted Department and Code values, refused codes, package and ward lines walked through.
#include "RequestFixture.h"
#include "catalogue/PackageCopy.h"
#include "catalogue/frmNuclearPackage.h"
#include "core/Globals.h"
#include "inpatient/frmRequest.h"
#include "platform/suite/CatalogList.h"
#include "platform/ui/CellEditorHost.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QTest>

namespace {

using Col = ChargeGrid::Column;
// Hidden columns of the in-patient layout.
constexpr int AmountTypableColumn = 9;
constexpr int SellingPriceColumn = 10;
constexpr int LocationColumn = 11;
constexpr int RoutinePriceColumn = 13;
constexpr int PackageCodeColumn = 15;

QString cellText(frmRequest &form, int row, int col)
{
    return form.grdPackage->TextMatrix(row, col);
}

// The cell the cursor is on, and whether an editor is open over it.
// The editor open over the window's charge grid (its one editor host), or null.
QWidget *openEditor(frmRequest &form)
{
    return form.findChild<ui::CellEditorHost *>()->openEditor();
}

std::pair<int, int> cursor(frmRequest &form)
{
    return {form.grdPackage->Row(), form.grdPackage->Col()};
}

} // namespace

class GridWalkTest : public RequestTest
{
protected:
    // Shows the request window for an admission in the regular mode and runs the script in it.
    void openRequest(const QString &admission, std::function<void(frmRequest &)> script)
    {
        frmRequest &form = ui::DefaultInstance<frmRequest>();
        form.PatIdNum = admission;
        form.CashBasis = false;
        form.PatientType = QStringLiteral("I");
        form.NurseCommnunication = false;
        ui.onModal<frmRequest>([this, script](frmRequest &window) {
            script(window);
            if (window.isLoaded()) {
                // Coded lines left unsaved bring the discard question.
                if (!window.chargeGrid().codedLines().isEmpty()) {
                    ui.expectMessage(QStringLiteral("The request's lines are not saved. Exit and discard them?"),
                                     ui::Answer::Yes);
                }
                window.cmdClose->click();
                EXPECT_FALSE(window.isLoaded());
            }
        });
        ui::showModal(form);
    }

    // Keys one exam line from its Department: the exam picked from the list by `search`.
    void keyExamLine(const QString &search, const QString &typeKey, const QString &quantity)
    {
        pickFromCatalogList(search);
        type("nu");
        press(Qt::Key_Return); // the exam list opens at once
        press(Qt::Key_Return); // Code accepted: on to Type
        if (!typeKey.isEmpty()) {
            type(typeKey);
        }
        press(Qt::Key_Return); // on to Quantity
        if (!quantity.isEmpty()) {
            type(quantity);
        }
        press(Qt::Key_Return); // next line's Department
    }
};

TEST_F(GridWalkTest, EnterWalksDepartmentCodeTypeQuantityAndAddsALineAtTheEnd)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        ui::FlexGrid *grid = form.grdPackage.get();
        ASSERT_EQ(grid->Rows(), 2) << "a new window shows one empty line";
        EXPECT_EQ(cursor(form), std::pair(1, int(Col::ColDepartment)));
        EXPECT_EQ(QApplication::focusWidget(), form.txtEntry.get());
        EXPECT_FALSE(form.cmdSave->isEnabled());

        pickFromCatalogList("BONE");
        type("nu");
        EXPECT_EQ(cellText(form, 1, Col::ColDepartment), "NU") << "typed upper-cased and written through";
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(1, int(Col::ColCode)));
        EXPECT_EQ(form.txtEntry->text(), "BS01");
        EXPECT_EQ(cellText(form, 1, Col::ColParticular), "BONE SCAN, WHOLE BODY");
        EXPECT_EQ(cellText(form, 1, RoutinePriceColumn), "4500.00") << "room 301 is class B";
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(1, int(Col::ColType)));
        EXPECT_EQ(QApplication::focusWidget(), form.cboEntry.get());
        EXPECT_EQ(cellText(form, 1, Col::ColType), "ROUTINE");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(1, int(Col::ColQuantity)));
        EXPECT_EQ(form.txtEntry->text(), "1") << "a new line's quantity opens as 1";
        EXPECT_FALSE(form.cmdSave->isEnabled());
        press(Qt::Key_Return);
        EXPECT_TRUE(form.cmdSave->isEnabled());
        EXPECT_TRUE(form.cmdSavePrint->isEnabled());
        EXPECT_EQ(cellText(form, 1, Col::ColAmount), "4500.00");
        EXPECT_EQ(form.txtGross->text(), "4500.00");
        EXPECT_EQ(grid->Rows(), 3) << "Enter on the last line's Quantity adds a line";
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColDepartment)));

        // On an earlier line the walk goes on to the next line without adding one.
        press(Qt::Key_Up);
        EXPECT_EQ(cursor(form), std::pair(1, int(Col::ColDepartment)));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(1, int(Col::ColQuantity)));
        EXPECT_EQ(form.txtEntry->text(), "1") << "an existing quantity is kept";
        press(Qt::Key_Return);
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColDepartment)));
    });
}

TEST_F(GridWalkTest, AClerkKeysAFiveLineRequestWithoutTheMouse)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        keyExamLine("BONE", QString(), QString()); // routine, quantity 1
        keyExamLine("TH", "s", "2"); // STAT, quantity 2

        // A reader's fee: the doctor list opens at once, the amount is typed.
        pickFromCatalogList("REYES");
        type("fn");
        press(Qt::Key_Return);
        EXPECT_EQ(cellText(form, 3, Col::ColParticular), "(PF) DR. REYES, JOSE");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(3, int(Col::ColAmount))) << "a fee line goes from Code to Amount";
        type("1500");
        press(Qt::Key_Return);

        // A nuclear supply by its item number, and a medicine by name through the item picker.
        type("ur");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(4, int(Col::ColCode)));
        type("100234");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        EXPECT_EQ(form.txtEntry->text(), "1");
        press(Qt::Key_Return);
        pickFromItemPicker("PARA");
        type("mn");
        press(Qt::Key_Return);
        type("para");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type("10");
        press(Qt::Key_Return);

        const QStringList expected[] = {
            {"NU", "BS01", "BONE SCAN, WHOLE BODY", "ROUTINE", "4500", "1", "4500.00"},
            {"NU", "TH02", "THYROID SCAN WITH UPTAKE", "STAT", "1543.2125", "2", "3086.43"},
            {"FN", "D02", "(PF) DR. REYES, JOSE", "", "", "", "1500.00"},
            {"UR", "100234", "TECHNETIUM-99M KIT", "ROUTINE", "850", "1", "850.00"},
            {"MN", "200111", "PARACETAMOL 500MG TAB", "ROUTINE", "12.5", "10", "125.00"},
        };
        for (int line = 0; line < 5; ++line) {
            for (int col = Col::ColDepartment; col <= Col::ColAmount; ++col) {
                EXPECT_EQ(cellText(form, line + 1, col), expected[line][col - 1])
                    << "line " << line + 1 << " col " << col;
            }
        }
        EXPECT_EQ(form.txtGross->text(), "10061.43");
        EXPECT_EQ(form.chargeGrid().codedLines().size(), 5);
        EXPECT_EQ(form.chargeGrid().StockLocation(), "179") << "the last stock item's location";
        EXPECT_EQ(cursor(form), std::pair(6, int(Col::ColDepartment)));
        EXPECT_TRUE(form.cmdSave->isEnabled());

        // Esc leaves the editor; Tab goes on through the buttons to Exit, which asks before it drops the lines.
        press(Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), form.grdPackage.get());
        for (QPushButton *button :
             {form.cmdPackage.get(), form.cmdSave.get(), form.cmdSavePrint.get(), form.cmdClose.get()}) {
            press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), button);
        }
        ui.expectMessage(QStringLiteral("The request's lines are not saved. Exit and discard them?"), ui::Answer::Yes);
        press(Qt::Key_Space);
        EXPECT_FALSE(form.isLoaded());
    });
}

// The Type editor prices a fee line, which has no routine price, at 0 whatever the type; its typed
// amount and the total stay as they were.
TEST_F(GridWalkTest, TheTypeEditorPricesAFeeLineAtZero)
{
    const struct
    {
        const char *department;
        const char *doctor;
        const char *typeKey;
    } cases[] = {{"fn", "REYES", ""}, {"md", "SANTOS", "s"}};
    openRequest(AdmissionB, [this, &cases](frmRequest &form) {
        int row = 1;
        for (const auto &c : cases) {
            SCOPED_TRACE(c.department);
            pickFromCatalogList(QString::fromLatin1(c.doctor));
            type(QString::fromLatin1(c.department));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            type("1500");
            press(Qt::Key_Return);
            EXPECT_EQ(cellText(form, row, Col::ColPrice), "") << "no price before the Type is visited";
            form.grdPackage->setCurrentCell(row, Col::ColType);
            ASSERT_EQ(openEditor(form), form.cboEntry.get());
            type(QString::fromLatin1(c.typeKey));
            press(Qt::Key_Return);
            EXPECT_EQ(cellText(form, row, Col::ColPrice), "0");
            EXPECT_EQ(cellText(form, row, Col::ColAmount), "1500.00");
            form.grdPackage->setCurrentCell(++row, Col::ColDepartment);
        }
        EXPECT_EQ(form.txtGross->text(), "3000.00");
    });
}

TEST_F(GridWalkTest, F3RemovesTheCurrentLineAndTheTotalFollows)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        press(Qt::Key_F3);
        EXPECT_EQ(form.grdPackage->Rows(), 2) << "the only line stays";
        keyExamLine("BONE", QString(), QString());
        keyExamLine("RENAL", QString(), "3");
        EXPECT_EQ(form.txtGross->text(), "15900.00");
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        ASSERT_EQ(cursor(form), std::pair(1, int(Col::ColDepartment)));
        press(Qt::Key_F3);
        EXPECT_EQ(form.grdPackage->Rows(), 3);
        EXPECT_EQ(cellText(form, 1, Col::ColCode), "RS03");
        EXPECT_EQ(form.txtGross->text(), "11400.00");
        EXPECT_EQ(form.txtEntry->text(), "NU") << "the editor shows the line now under it";
        EXPECT_EQ(QApplication::focusWidget(), form.txtEntry.get());

        // F3 on the grid itself, with no editor open, removes a line too.
        press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), form.grdPackage.get());
        press(Qt::Key_F3);
        EXPECT_EQ(form.grdPackage->Rows(), 2);
        EXPECT_EQ(form.txtGross->text(), "0.00");
    });
}

TEST_F(GridWalkTest, StatOnAnExamLineRepricesItAndItsAmount)
{
    openRequest(AdmissionC, [this](frmRequest &form) {
        keyExamLine("BONE", QString(), "2");
        EXPECT_EQ(cellText(form, 1, Col::ColAmount), "8000.00") << "class C";
        press(Qt::Key_Up);
        press(Qt::Key_Right);
        form.grdPackage->setCol(Col::ColType);
        EXPECT_EQ(form.cboEntry->text(), "ROUTINE");
        type("s");
        EXPECT_EQ(cellText(form, 1, Col::ColPrice), "5000");
        EXPECT_EQ(cellText(form, 1, Col::ColAmount), "10000.00") << "a STAT change recomputes the amount";
        EXPECT_EQ(form.txtGross->text(), "10000.00");
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        EXPECT_EQ(form.cboEntry->text(), "STAT") << "walking back keeps the line's type";
        EXPECT_EQ(cellText(form, 1, Col::ColPrice), "5000");
        type("r");
        EXPECT_EQ(cellText(form, 1, Col::ColPrice), "4000");
        EXPECT_EQ(cellText(form, 1, Col::ColAmount), "8000.00");

        // The letter may come from an input method, which hands the Type editor text, not keys.
        keys::commit(QStringLiteral("s"));
        EXPECT_EQ(cellText(form, 1, Col::ColType), "STAT");
        EXPECT_EQ(cellText(form, 1, Col::ColPrice), "5000");
        keys::commit(QStringLiteral("ś"));
        EXPECT_EQ(cellText(form, 1, Col::ColType), "STAT") << "any other letter is discarded";
        keys::commit(QStringLiteral("r"));
        EXPECT_EQ(cellText(form, 1, Col::ColType), "ROUTINE");
        EXPECT_EQ(cellText(form, 1, Col::ColAmount), "8000.00");
    });
}

// How the cursor leaves a cell that was typed over.
enum class Leave { Escape, Up, Down, Click };

class AcceptedValueTest
    : public GridWalkTest
    , public ::testing::WithParamInterface<std::pair<int, Leave>>
{
};

TEST_P(AcceptedValueTest, ADepartmentOrCodeTypedOverGoesBackWhenLeft)
{
    const auto [column, leave] = GetParam();
    openRequest(AdmissionB, [this, column, leave](frmRequest &form) {
        keyExamLine("BONE", QString(), QString());
        keyExamLine("THYROID", QString(), QString());
        form.grdPackage->setCurrentCell(2, column);
        const QString accepted = cellText(form, 2, column);
        type(column == Col::ColDepartment ? "MD" : "RS03");
        EXPECT_NE(cellText(form, 2, column), accepted) << "written through while typed";
        switch (leave) {
        case Leave::Escape:
            press(Qt::Key_Escape);
            break;
        case Leave::Up:
            press(Qt::Key_Up);
            break;
        case Leave::Down:
            press(Qt::Key_Down);
            break;
        case Leave::Click: {
            ui::FlexGrid *grid = form.grdPackage.get();
            const QPoint point = grid->cellRect(1, Col::ColParticular).center() - grid->viewport()->pos();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
            EXPECT_EQ(cursor(form), std::pair(1, int(Col::ColParticular)));
            break;
        }
        }
        EXPECT_EQ(cellText(form, 2, column), accepted);
        EXPECT_EQ(form.chargeGrid().line(2).code, "TH02");
        EXPECT_EQ(form.chargeGrid().line(2).department, "NU");
        EXPECT_EQ(cellText(form, 2, Col::ColParticular), "THYROID SCAN WITH UPTAKE");
    });
}

INSTANTIATE_TEST_SUITE_P(
    DepartmentAndCode, AcceptedValueTest,
    ::testing::Values(std::pair(int(Col::ColDepartment), Leave::Escape), std::pair(int(Col::ColDepartment), Leave::Up),
                      std::pair(int(Col::ColDepartment), Leave::Down), std::pair(int(Col::ColDepartment), Leave::Click),
                      std::pair(int(Col::ColCode), Leave::Escape), std::pair(int(Col::ColCode), Leave::Up),
                      std::pair(int(Col::ColCode), Leave::Down), std::pair(int(Col::ColCode), Leave::Click)));

TEST_F(GridWalkTest, RefusedCodesAndDepartmentsKeepTheCursor)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        keyExamLine("BONE", QString(), QString());

        // An exam already on another line is refused and its Code cell emptied.
        ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
            press(Qt::Key_Escape);
            EXPECT_FALSE(list.isLoaded());
        });
        type("nu");
        press(Qt::Key_Return);
        ASSERT_EQ(cursor(form), std::pair(2, int(Col::ColCode)));
        ui.expectMessage("Exam already selected.").withIcon(ui::Icon::Exclamation).withTitle("Assessment");
        ui.expectMessage("Invalid Code.").withIcon(ui::Icon::Exclamation).withTitle("Vintrel");
        type("BS01");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColCode)));
        EXPECT_EQ(form.txtEntry->text(), "");

        ui.expectMessage("Invalid Code.").withIcon(ui::Icon::Exclamation);
        type("ZZ99");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColCode)));

        // A department the revenue-code service does not know: the clerk types it again.
        press(Qt::Key_Escape);
        form.grdPackage->setCol(Col::ColDepartment);
        ui.expectMessage("Item does not exists.");
        type("QQ");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColDepartment)));
        EXPECT_EQ(form.chargeGrid().line(2).department, "NU");

        // A fee line whose doctor is unknown, and a stock item that is not stocked there.
        type("MD");
        ui.onModal<Corvane_Catalog::frmCatalogList>(
            [](Corvane_Catalog::frmCatalogList &list) { list.cmdCancel->click(); });
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColCode)));
        EXPECT_EQ(cellText(form, 2, Col::ColCode), "") << "a new department drops the old code";
        EXPECT_EQ(cellText(form, 2, Col::ColParticular), "PROFESSIONAL FEE");
        ui.expectMessage("Invalid Code").withIcon(ui::Icon::None);
        type("NOBODY");
        press(Qt::Key_Return);
        press(Qt::Key_Escape);
        form.grdPackage->setCol(Col::ColDepartment);
        type("UR");
        press(Qt::Key_Return);
        ui.expectMessage("Item not found on file.").withIcon(ui::Icon::Information);
        ui.expectMessage("Invalid Code.").withIcon(ui::Icon::Exclamation);
        type("200111");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColCode)));
        EXPECT_EQ(form.chargeGrid().codedLines().size(), 1);
    });
}

TEST_F(GridWalkTest, PackageLinesKeepPriceQuantityAndTypeWhenWalkedThrough)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        // Two lines as the package picker gives them.
        const auto packageLine = [](const char *department, const char *code, const char *particular, int price,
                                    int quantity, int amount) {
            ChargeLine line;
            line.origin = ChargeLine::Origin::Package;
            line.department = QString::fromLatin1(department);
            line.code = QString::fromLatin1(code);
            line.particular = QString::fromLatin1(particular);
            line.price = line.sellingPrice = Money::fromInteger(price);
            line.quantity = quantity;
            line.amount = Money::fromInteger(amount);
            line.packageCode = QStringLiteral("PK01");
            return line;
        };
        const ChargeLine lines[] = {packageLine("NU", "BS01", "BONE SCAN, WHOLE BODY", 3000, 1, 3000),
                                    packageLine("UR", "100234", "TECHNETIUM-99M KIT", 425, 2, 850)};
        for (const ChargeLine &line : lines) {
            form.addPackageLine(line);
        }
        form.enablePackageSave();
        form.ComputeGrossTotal();
        EXPECT_EQ(form.txtGross->text(), "3850.00");

        form.grdPackage->setCurrentCell(1, Col::ColDepartment);
        for (int key = 0; key < 8; ++key) {
            press(Qt::Key_Return);
        }
        EXPECT_EQ(cursor(form), std::pair(3, int(Col::ColDepartment))) << "both lines walked, one line added";
        for (int line = 0; line < 2; ++line) {
            const ChargeLine &walked = form.chargeGrid().line(line + 1);
            EXPECT_EQ(walked.department, lines[line].department) << "line " << line + 1;
            EXPECT_EQ(walked.code, lines[line].code) << "line " << line + 1;
            EXPECT_EQ(walked.particular, lines[line].particular) << "line " << line + 1;
            EXPECT_EQ(walked.type, lines[line].type) << "line " << line + 1;
            EXPECT_EQ(walked.price, lines[line].price) << "line " << line + 1;
            EXPECT_EQ(walked.quantity, lines[line].quantity) << "line " << line + 1;
            EXPECT_EQ(walked.amount, lines[line].amount) << "line " << line + 1;
        }
        // Choosing a type on a package line leaves its price alone.
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        form.grdPackage->setCol(Col::ColType);
        type("s");
        EXPECT_EQ(cellText(form, 1, Col::ColType), "STAT");
        EXPECT_EQ(cellText(form, 1, Col::ColPrice), "3000");
        EXPECT_EQ(form.txtGross->text(), "3850.00");
        EXPECT_EQ(form.chargeGrid().codedLines().size(), 2);
    });
}

// The Price cell holds the exam's price with two decimals from its look-up until the Type cell is
// visited, which writes it as plain number text; the Amount always shows two decimals.
TEST_F(GridWalkTest, ThePriceCellAfterTheCodeAndAfterTheType)
{
    // A patient in a room without a rate class: every exam is priced 0.
    data.insert("PATIENT_DATA..tbMaster", {{"HospNum", "H0003"}, {"LastName", "ROXAS"}, {"FirstName", "PEDRO"}});
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", "260003"},
                 {"HospNum", "H0003"},
                 {"AdmDate", "2026-12-01 08:30:00"},
                 {"RoomID", "WARD9"},
                 {"DoctorID1", "D01"}});
    const struct
    {
        QString admission;
        const char *exam;
        const char *afterCode;
        const char *afterType;
        const char *amount;
    } cases[] = {
        {AdmissionB, "BONE", "4500.00", "4500", "9000.00"},
        {AdmissionB, "THYROID", "1234.57", "1234.57", "2469.14"},
        {AdmissionC, "THYROID", "1100.00", "1100", "2200.00"},
        {QStringLiteral("260003"), "BONE", "0.00", "0", "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exam + (" in " + c.admission.toStdString()));
        openRequest(c.admission, [&](frmRequest &form) {
            pickFromCatalogList(QLatin1String(c.exam));
            type("nu");
            press(Qt::Key_Return); // the exam list opens at once and its pick is accepted
            EXPECT_EQ(cellText(form, 1, Col::ColPrice), QLatin1String(c.afterCode));
            press(Qt::Key_Return); // on to Type
            EXPECT_EQ(cellText(form, 1, Col::ColPrice), QLatin1String(c.afterType));
            press(Qt::Key_Return);
            form.txtEntry->selectAll();
            type("2");
            press(Qt::Key_Return);
            EXPECT_EQ(cellText(form, 1, Col::ColPrice), QLatin1String(c.afterType));
            EXPECT_EQ(cellText(form, 1, Col::ColAmount), QLatin1String(c.amount));
        });
    }
}

// A line copied from the package picker holds its unit price as plain unrounded text, its amount as
// the package lists it, and empty amount-typable and stock-location columns; a changed quantity
// computes the amount, with two decimals.
TEST_F(GridWalkTest, APackageLineAsThePickerCopiesIt)
{
    const struct
    {
        const char *revenue;
        const char *code;
        int quantity;
        const char *amount;
        const char *price;
        const char *amountShown;
    } items[] = {
        {"NU", "BS01", 1, "1500", "1500", "1500"},
        {"UR", "100234", 2, "850.50", "425.25", "850.5"},
        {"NU", "TH02", 3, "1000", "333.333333", "1000"},
        {"MN", "200111", 1, "0", "0", "0"},
    };
    openRequest(AdmissionB, [&](frmRequest &form) {
        for (const auto &i : items) {
            PackageItem item;
            item.code = QLatin1String(i.code);
            item.revenue = QLatin1String(i.revenue);
            item.description = QStringLiteral("ITEM ") + item.code;
            item.quantity = Money::fromInteger(i.quantity);
            item.amount = Value(QLatin1String(i.amount)).toMoney();
            item.location = QStringLiteral("224");
            form.addPackageLine(PackageCopy::chargeLine(item, QStringLiteral("PK01")));
        }
        form.enablePackageSave();
        for (int row = 1; row <= int(std::size(items)); ++row) {
            const auto &i = items[row - 1];
            SCOPED_TRACE(i.code);
            EXPECT_EQ(cellText(form, row, Col::ColPrice), QLatin1String(i.price));
            EXPECT_EQ(cellText(form, row, Col::ColAmount), QLatin1String(i.amountShown));
            EXPECT_EQ(cellText(form, row, AmountTypableColumn), QString());
            EXPECT_EQ(cellText(form, row, SellingPriceColumn), QLatin1String(i.price));
            EXPECT_EQ(cellText(form, row, LocationColumn), QString());
            EXPECT_EQ(cellText(form, row, PackageCodeColumn), QStringLiteral("PK01"));
        }
        EXPECT_EQ(form.chargeGrid().line(1).location, QStringLiteral("224")) << "the stock is still issued there";

        // Walked through, the amount stays as listed; a changed quantity computes it.
        form.grdPackage->setCurrentCell(1, Col::ColQuantity);
        press(Qt::Key_Return);
        EXPECT_EQ(cellText(form, 1, Col::ColAmount), QStringLiteral("1500"));
        form.grdPackage->setCurrentCell(1, Col::ColQuantity);
        form.txtEntry->selectAll();
        type("2");
        press(Qt::Key_Return);
        EXPECT_EQ(cellText(form, 1, Col::ColAmount), QStringLiteral("3000.00"));
    });
}

TEST_F(GridWalkTest, ThePackageButtonRecomputesTheTotalWhenThePickerCloses)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        keyExamLine("BONE", QString(), QString());
        form.txtGross->setText(QStringLiteral("0"));
        ui.onModal<frmNuclearPackage>([&form](frmNuclearPackage &picker) {
            EXPECT_EQ(picker.Target, &form);
            picker.cmdOption(0)->click();
        });
        form.cmdPackage->click();
        EXPECT_EQ(form.txtGross->text(), "4500.00");
        EXPECT_TRUE(gIsPackage);
    });
}

TEST_F(GridWalkTest, TheAmountOpensOnlyOnFeeLinesAndExamsWhoseRateIsNotFixed)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        keyExamLine("BONE", QString(), QString()); // fixed rate
        keyExamLine("RENAL", QString(), QString()); // rate not fixed
        form.grdPackage->setCurrentCell(1, Col::ColAmount);
        EXPECT_EQ(openEditor(form), nullptr);
        form.grdPackage->setCurrentCell(2, Col::ColAmount);
        ASSERT_EQ(openEditor(form), form.txtEntry.get());
        type("3x2-5"); // letters and signs are no amount keys
        EXPECT_EQ(cellText(form, 2, Col::ColAmount), "325");
        // An amount with more than two decimals is refused, and the cell stays open on it.
        type(".125");
        ui.expectMessage("Amount: \"325.125\" is not an amount. Enter an amount from 0.00 to 9,999,999.99 with at "
                         "most two decimals.")
            .withIcon(ui::Icon::Exclamation);
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColAmount)));
        EXPECT_EQ(form.txtGross->text(), "8300.00");
        form.txtEntry->selectAll();
        type("325");
        press(Qt::Key_Return);
        EXPECT_EQ(cellText(form, 2, Col::ColAmount), "325.00");
        EXPECT_EQ(form.txtGross->text(), "4825.00");
        EXPECT_EQ(cursor(form), std::pair(3, int(Col::ColDepartment)));
    });
}

// A paste the cell's keys would change is refused whole, naming the column: "-5" is never 5, "1e5" never
// 15, "12abc" never 12. A fee line whose amount is left empty is refused at Save, naming the line, with
// its Amount current, and nothing is saved.
TEST_F(GridWalkTest, PastesAreTakenWholeAndAnEmptyFeeAmountIsRefusedAtSave)
{
    const QString before = data.contents();
    openRequest(AdmissionB, [this](frmRequest &form) {
        keyExamLine("RENAL", QString(), QString()); // rate not fixed: its Amount opens
        const struct
        {
            int col;
            const char *title;
            const char *pasted;
        } refused[] = {
            {Col::ColAmount, "Amount", "-5"},
            {Col::ColAmount, "Amount", "1e5"},
            {Col::ColQuantity, "Quantity", "12abc"},
        };
        for (const auto &r : refused) {
            form.grdPackage->setCurrentCell(1, r.col);
            ASSERT_EQ(openEditor(form), form.txtEntry.get());
            const QString held = cellText(form, 1, r.col);
            ui.expectMessage(QStringLiteral("%1: \"%2\" cannot be pasted, as the box does not take all of it. "
                                            "Nothing was pasted.")
                                 .arg(QString::fromLatin1(r.title), QString::fromLatin1(r.pasted)))
                .withIcon(ui::Icon::Exclamation);
            form.txtEntry->selectAll();
            form.txtEntry->pasteText(QString::fromLatin1(r.pasted));
            EXPECT_EQ(cellText(form, 1, r.col), held) << r.pasted;
            ui.verify();
        }
        form.txtEntry->selectAll();
        form.txtEntry->pasteText(QStringLiteral(" 2\n"));
        EXPECT_EQ(cellText(form, 1, Col::ColQuantity), "2") << "blanks and a line break at the ends are trimmed";
        press(Qt::Key_Return);

        form.grdPackage->setCurrentCell(2, Col::ColDepartment);
        pickFromCatalogList("REYES");
        type("fn");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        ASSERT_EQ(cursor(form), std::pair(2, int(Col::ColAmount)));
        press(Qt::Key_Return); // the amount left empty
        EXPECT_EQ(cellText(form, 2, Col::ColAmount), "");
        ui.expectMessage(QStringLiteral("Line 2 ((PF) DR. REYES, JOSE) has no amount. Type its amount before saving."))
            .withIcon(ui::Icon::Exclamation);
        form.cmdSave->click();
        EXPECT_TRUE(form.isLoaded());
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColAmount)));
        EXPECT_EQ(openEditor(form), form.txtEntry.get());
        ui.verify();
    });
    EXPECT_EQ(data.contents(), before);
}

// An amount cell takes only an amount below 10,000,000.00 with at most two decimals: a paste of anything
// else (forty digits, the ceiling, three decimals, a misplaced comma) is refused whole, naming the
// column; the cell keeps what it held, its column keeps its width and the keys typed after it raise
// nothing. An amount is taken, commas and all.
TEST_F(GridWalkTest, AnAmountPasteIsTakenOnlyWhenItIsAnAmount)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        keyExamLine("RENAL", QString(), QString()); // rate not fixed: its Amount opens
        form.grdPackage->setCurrentCell(1, Col::ColAmount);
        ASSERT_EQ(openEditor(form), form.txtEntry.get());
        type("15");
        const int width = form.grdPackage->ColWidth(Col::ColAmount);
        const struct
        {
            const char *pasted;
            const char *cell; // nullptr: refused, the cell keeps "15"
        } cases[] = {
            {"1234567890123456789012345678901234567890", nullptr},
            {"10000000", nullptr},
            {"12.345", nullptr},
            {"1,50", nullptr},
            {"9,999,999.99", "9,999,999.99"},
            {" 1500.5\n", "1500.5"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.pasted);
            form.txtEntry->setText(QStringLiteral("15"));
            form.txtEntry->selectAll();
            const QString pasted = QString::fromLatin1(c.pasted);
            if (!c.cell) {
                ui.expectMessage(QStringLiteral("Amount: \"%1\" is not an amount. Enter an amount from 0.00 to "
                                                "9,999,999.99 with at most two decimals.")
                                     .arg(pasted.trimmed()))
                    .withIcon(ui::Icon::Exclamation);
            }
            form.txtEntry->pasteText(pasted);
            ui.verify();
            EXPECT_EQ(cellText(form, 1, Col::ColAmount), c.cell ? QString::fromLatin1(c.cell) : QStringLiteral("15"));
            EXPECT_EQ(form.grdPackage->ColWidth(Col::ColAmount), width);
            form.txtEntry->end(false);
            type("0");
            press(Qt::Key_Backspace);
            ui.verify();
        }
        form.txtEntry->setText(QStringLiteral("1,500.50"));
        press(Qt::Key_Return);
        EXPECT_EQ(cellText(form, 1, Col::ColAmount), "1500.50");
        EXPECT_EQ(form.txtGross->text(), "1500.50");
    });
}

// A Department paste longer than its column shows is refused whole with one message naming the
// column: the cell keeps what it held and no column widens, so Price, Quantity and Amount stay in view.
TEST_F(GridWalkTest, ADepartmentPasteNeverWidensItsColumn)
{
    openRequest(AdmissionB, [this](frmRequest &form) {
        form.grdPackage->setCurrentCell(1, Col::ColDepartment);
        ASSERT_EQ(openEditor(form), form.txtEntry.get());
        const auto widths = [&form] {
            std::vector<int> all;
            for (int col = 0; col < form.grdPackage->Cols(); ++col) {
                all.push_back(form.grdPackage->ColWidth(col));
            }
            return all;
        };
        const std::vector<int> before = widths();
        ui.expectMessage(QStringLiteral("Department takes no more than its column shows; the pasted text of 41 "
                                        "characters does not fit. Nothing was pasted."))
            .withIcon(ui::Icon::Exclamation);
        form.txtEntry->pasteText(QStringLiteral("NUCLEAR MEDICINE AND MOLECULAR IMAGING DE"));
        ui.verify();
        EXPECT_EQ(form.txtEntry->text(), "");
        EXPECT_EQ(cellText(form, 1, Col::ColDepartment), "");
        EXPECT_EQ(widths(), before);

        form.txtEntry->pasteText(QStringLiteral("nu"));
        EXPECT_EQ(cellText(form, 1, Col::ColDepartment), "NU");
        EXPECT_EQ(widths(), before);
    });
}

TEST_F(GridWalkTest, WardLinesKeepPriceQuantityAndTypeWhenWalkedThrough)
{
    data.insert("STATION..tbNurseCommunicationFile",
                {{"RequestNum", "W100"},
                 {"IdNum", "260001"},
                 {"HospNum", "H0001"},
                 {"RevenueID", "NU"},
                 {"ItemID", "BS01"},
                 {"Description", "BONE SCAN, WHOLE BODY"},
                 {"Quantity", 2},
                 {"Amount", "4000"},
                 {"Classification", "SP"},
                 {"RequestDate", "2026-12-05 09:15:00"}});
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    form.PatIdNum = AdmissionB;
    form.NurseCommnunication = true;
    form.Classification = QStringLiteral("SP");
    ui.onModal<frmRequest>([this](frmRequest &window) {
        const QStringList before = {"NU", "BS01", "BONE SCAN, WHOLE BODY", "", "4000", "2", "4000"};
        for (int key = 0; key < 4; ++key) {
            press(Qt::Key_Return);
        }
        EXPECT_EQ(cursor(window), std::pair(2, int(Col::ColDepartment)));
        for (int col = Col::ColDepartment; col <= Col::ColAmount; ++col) {
            EXPECT_EQ(cellText(window, 1, col), before[col - 1]) << "col " << col;
        }
        EXPECT_EQ(cellText(window, 1, LocationColumn), "W100") << "the ward's request number stays";
        EXPECT_EQ(window.txtGross->text(), "4000.00");
        ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
        window.cmdClose->click();
    });
    ui::showModal(form);
}

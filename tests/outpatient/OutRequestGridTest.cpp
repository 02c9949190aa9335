// The charge grid in the out-patient configuration: its columns, where each key leaves the cursor,
// exams at RateA whatever the type, whole quantities, typed amounts, F3 and the gross total.
#include "OutRequestFixture.h"
#include "platform/suite/CatalogList.h"
#include "platform/ui/CellEditorHost.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QTest>

namespace {

using Col = ChargeGrid::Column;
using keys::press;
using keys::type;

std::pair<int, int> cursor(frmOutRequest &form)
{
    return {form.grdPackage->Row(), form.grdPackage->Col()};
}

QString cell(frmOutRequest &form, int row, int col)
{
    return form.grdPackage->TextMatrix(row, col);
}

void click(frmOutRequest &form, int row, int col)
{
    ui::FlexGrid *grid = form.grdPackage.get();
    const QPoint point = grid->cellRect(row, col).center() - grid->viewport()->pos();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
}

} // namespace

class OutRequestGridTest : public OutRequestTest
{
protected:
    // Runs the script in a charge entry for the visit, shown as the clerk sees it.
    void openCharge(const std::function<void(frmOutRequest &)> &script) { showOpen(loadCharge(Visit), script); }

    // One exam line keyed from its Department, the exam picked by name; then Type and Quantity.
    void keyExamLine(const QString &search, const QString &typeKey, const QString &quantity)
    {
        pickFromCatalogList(search);
        type("nu");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        if (!typeKey.isEmpty()) {
            type(typeKey);
        }
        press(Qt::Key_Return);
        if (!quantity.isEmpty()) {
            type(quantity);
        }
        press(Qt::Key_Return);
    }

    // A reader's fee line for a doctor picked by name, with its amount.
    void keyFeeLine(const QString &search, const QString &amount)
    {
        pickFromCatalogList(search);
        type("fn");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(amount);
        press(Qt::Key_Return);
    }
};

// The layout Part of the out-patient window: titles, widths and which columns open an editor.
TEST_F(OutRequestGridTest, ColumnsOfTheOutPatientLayout)
{
    frmOutRequest &form = loadCharge(Visit);
    ui::FlexGrid *grid = form.grdPackage.get();
    const ui::CellEditorHost &editors = *form.findChild<ui::CellEditorHost *>(); // the grid's host
    const QStringList titles {"", "Department", "Code", "Particular", "Type", "Price", "Quantity", "Amount"};
    for (int col = 0; col < titles.size(); ++col) {
        EXPECT_EQ(grid->TextMatrix(0, col), titles[col]) << col;
        EXPECT_GT(grid->ColWidth(col), 0) << col;
    }
    for (int col = 8; col < 17; ++col) {
        EXPECT_EQ(grid->TextMatrix(0, col), "") << "untitled " << col;
        const bool hidden = col == 8 || col == 9 || col == 11 || col == 12 || col == 13;
        EXPECT_EQ(grid->ColWidth(col) == 0, hidden) << col;
    }
    for (int col = 1; col < 17; ++col) {
        const bool locked = col == 3 || col == 5 || col == 7 || col == 8 || col == 9 || col == 11;
        EXPECT_EQ(editors.isLocked(col), locked) << col;
    }
}

// Where the keys leave the cursor, line kind by line kind: the cell it is on and whether an editor
// is open there.
struct WalkCase
{
    const char *name;
    // "type:x" types x, "pick:x" answers the next pick list with x, "Enter", "Up", "Down", "Esc",
    // "click:r,c" clicks a cell.
    QStringList steps;
    std::pair<int, int> cell;
    bool editor;
};

class OutRequestWalk
    : public OutRequestGridTest
    , public ::testing::WithParamInterface<WalkCase>
{
};

TEST_P(OutRequestWalk, KeysLeaveTheCursorWhereTheLineKindSends)
{
    const WalkCase &c = GetParam();
    openCharge([&](frmOutRequest &form) {
        ASSERT_EQ(cursor(form), std::pair(1, int(Col::ColDepartment)));
        for (const QString &step : c.steps) {
            const QString argument = step.section(QLatin1Char(':'), 1);
            if (step.startsWith("type:")) {
                type(argument);
            } else if (step.startsWith("pick:")) {
                pickFromCatalogList(argument);
            } else if (step.startsWith("click:")) {
                click(form, argument.section(',', 0, 0).toInt(), argument.section(',', 1).toInt());
            } else {
                const std::map<QString, Qt::Key> keyOf {
                    {"Enter", Qt::Key_Return}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"Esc", Qt::Key_Escape}};
                ASSERT_TRUE(keyOf.count(step)) << step.toStdString();
                press(keyOf.at(step));
            }
        }
        EXPECT_EQ(cursor(form), c.cell);
        EXPECT_EQ(form.findChild<ui::CellEditorHost *>()->openEditor() != nullptr, c.editor);
    });
}

const QStringList examLine {"pick:BONE", "type:nu", "Enter", "Enter", "Enter", "Enter"};
const QStringList feeLine {"pick:REYES", "type:md", "Enter", "Enter", "type:800", "Enter"};

const QList<WalkCase> walkCases {
    {"ExamDepartmentToCode", {"pick:BONE", "type:nu", "Enter"}, {1, Col::ColCode}, true},
    {"ExamCodeToType", {"pick:BONE", "type:nu", "Enter", "Enter"}, {1, Col::ColType}, true},
    {"ExamTypeToQuantity", {"pick:BONE", "type:nu", "Enter", "Enter", "Enter"}, {1, Col::ColQuantity}, true},
    {"ExamQuantityToANewLine", examLine, {2, Col::ColDepartment}, true},
    {"FeeCodeToAmount", {"pick:REYES", "type:md", "Enter", "Enter"}, {1, Col::ColAmount}, true},
    {"FeeAmountToANewLine", feeLine, {2, Col::ColDepartment}, true},
    {"StockCodeToType", {"type:ur", "Enter", "type:100234", "Enter"}, {1, Col::ColType}, true},
    {"StockWalkedToANewLine",
     {"type:ur", "Enter", "type:100234", "Enter", "Enter", "Enter"},
     {2, Col::ColDepartment},
     true},
    {"OtherDepartmentToALockedAmount", {"type:xm", "Enter"}, {1, Col::ColAmount}, false},
    {"ExamAfterAFeeNeverReachesAmount", feeLine + examLine, {3, Col::ColDepartment}, true},
    {"EarlierLineGoesOnWithoutAdding",
     examLine + QStringList {"Up", "Enter", "Enter", "Enter", "Enter"},
     {2, Col::ColDepartment},
     true},
    {"UpOnTheFirstLineStays", {"Up"}, {1, Col::ColDepartment}, true},
    {"DownOnTheLastLineStays", examLine + QStringList {"Down"}, {2, Col::ColDepartment}, true},
    {"EscClosesTheEditor", {"type:nu", "Esc"}, {1, Col::ColDepartment}, false},
    {"ClickOnParticularOpensNothing", examLine + QStringList {"click:1,3"}, {1, Col::ColParticular}, false},
    {"ClickOnAnExamsAmountOpensNothing", feeLine + examLine + QStringList {"click:2,7"}, {2, Col::ColAmount}, false},
    {"ClickOnAFeesAmountOpensIt", feeLine + QStringList {"click:1,7"}, {1, Col::ColAmount}, true},
    {"ClickOnTypeOpensTheList", examLine + QStringList {"click:1,4"}, {1, Col::ColType}, true},
};

INSTANTIATE_TEST_SUITE_P(OutPatientLayout, OutRequestWalk, ::testing::ValuesIn(walkCases),
                         [](const ::testing::TestParamInfo<WalkCase> &info) { return info.param.name; });

// Exams at RateA whatever the type; a quantity is the whole number typed; amounts follow and the
// gross total with them; stock items at their selling price.
TEST_F(OutRequestGridTest, ExamsAtRateAWholeQuantitiesAndTheTotal)
{
    openCharge([this](frmOutRequest &form) {
        keyExamLine("THYROID", "s", "12");
        EXPECT_EQ(cell(form, 1, Col::ColType), "STAT");
        EXPECT_EQ(cell(form, 1, Col::ColPrice), "1500.00") << "RateA, and the type leaves the price";
        EXPECT_EQ(cell(form, 1, Col::ColQuantity), "12");
        EXPECT_EQ(cell(form, 1, Col::ColAmount), "18000.00");
        keyFeeLine("SANTOS", "750.5");
        EXPECT_EQ(cell(form, 2, Col::ColParticular), "(PF) DR. SANTOS, ANA");
        EXPECT_EQ(cell(form, 2, Col::ColPrice), "");
        EXPECT_EQ(cell(form, 2, Col::ColQuantity), "");
        EXPECT_EQ(cell(form, 2, Col::ColAmount), "750.50");
        type("mn");
        press(Qt::Key_Return);
        type("200111");
        press(Qt::Key_Return);
        EXPECT_EQ(cell(form, 3, Col::ColPrice), "12.50");
        EXPECT_EQ(cell(form, 3, 10), "12.50") << "the selling price shows in column 10";
        EXPECT_EQ(cell(form, 3, 9), "179") << "the item's location";
        EXPECT_EQ(form.txtGross->text(), "18763.00");
        EXPECT_TRUE(form.cmdSave->isEnabled());

        // A quantity that is no whole number from 1 to 999 is refused and the cell stays open.
        form.grdPackage->setCurrentCell(1, Col::ColQuantity);
        form.txtEntry->selectAll();
        type("0");
        ui.expectMessage("Quantity must be at least 1.");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(1, int(Col::ColQuantity)));
        form.txtEntry->selectAll();
        type("3x");
        EXPECT_EQ(form.txtEntry->text(), "3") << "digits only";
        press(Qt::Key_Return);
        EXPECT_EQ(cell(form, 1, Col::ColAmount), "4500.00");
        EXPECT_EQ(form.txtGross->text(), "5263.00");

        // A negative or over-precise amount is refused naming the box.
        form.grdPackage->setCurrentCell(2, Col::ColAmount);
        form.txtEntry->selectAll();
        type("-5");
        EXPECT_EQ(form.txtEntry->text(), "5") << "the minus sign is not an amount's key";
        form.txtEntry->setText(QStringLiteral("1.505"));
        ui.expectMessageStartingWith("Amount");
        press(Qt::Key_Return);
        EXPECT_EQ(cursor(form), std::pair(2, int(Col::ColAmount)));
        form.txtEntry->setText(QStringLiteral("800"));
        press(Qt::Key_Return);
        EXPECT_EQ(form.txtGross->text(), "5312.50");

        // F3 removes the current line and the total follows.
        form.grdPackage->setCurrentCell(1, Col::ColDepartment);
        press(Qt::Key_F3);
        EXPECT_EQ(cell(form, 1, Col::ColCode), "D01");
        EXPECT_EQ(form.txtGross->text(), "812.50");
    });
}

// The line-entry mechanics the request windows' charge grid and the ward windows' entry grid share,
// run as one table against both: the same rows on each grid, the differences each grid declares
// (ui::LineEntryRules) as the table's columns. Placing the editor over a cell, whether a typed key
// shows in its cell, Up and Down, F3 on a middle, first and only line with the numbers drawn again,
// refusing a code another line carries, and a button committing the open editor first.
#include "WardFixture.h"
#include "inpatient/frmRequest.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/LineEntry.h"
#include "platform/ui/Twips.h"
#include "ward/WardEntryGrid.h"
#include "ward/frmPHEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using Rules = ui::LineEntryRules;

// One grid as the table's rows drive it.
struct Driver
{
    ui::FlexGrid *grid = nullptr;
    ui::CellEditorHost *editors = nullptr;
    Rules rules; // as the grid declares them
    int codeColumn = 0;
    QStringList codes; // the codes the lines take, in order
    QStringList duplicateMessages; // what the grid says to a code another line carries
    // Lines 1 to `count` take the first `count` codes; the cursor is left where the grid's walk puts it.
    std::function<void(int count)> keyLines;
    // One line with the first code and no other line.
    std::function<void()> keyOnlyLine;
    // The Code cell of an uncoded line after the keyed ones, with its editor open.
    std::function<void()> openNewLineCode;

    // The Code column, without the empty lines after the last code.
    QStringList shownCodes() const
    {
        QStringList shown;
        for (int row = 1; row < grid->Rows(); ++row) {
            shown << grid->TextMatrix(row, codeColumn);
        }
        while (!shown.isEmpty() && shown.last().isEmpty()) {
            shown.removeLast();
        }
        return shown;
    }
    std::pair<int, int> cursor() const { return {grid->Row(), grid->Col()}; }
    QLineEdit *textEditor() const { return qobject_cast<QLineEdit *>(editors->openEditor()); }
    // Where the editor opens after F3 on `row`, as the grid declares.
    std::pair<int, int> editorAfterF3(int row) const
    {
        if (rules.editorAfterF3 == Rules::EditorAfter::LastLine) {
            return {grid->Rows() - 1, rules.firstEntryColumn};
        }
        return {row, codeColumn};
    }
    void f3On(int row) const
    {
        grid->setCurrentCell(row, codeColumn);
        ASSERT_NE(editors->openEditor(), nullptr);
        WardTest::press(Qt::Key_F3);
    }
};

struct Mechanic
{
    const char *name;
    std::function<void(Driver &, ScriptedUi &)> run;
};

const Mechanic mechanics[] = {
    {"TheEditorLiesOverItsCellHoldingItsText",
     [](Driver &d, ScriptedUi &) {
         d.keyOnlyLine();
         d.grid->setCurrentCell(1, d.codeColumn);
         QLineEdit *editor = d.textEditor();
         ASSERT_NE(editor, nullptr);
         EXPECT_EQ(editor->text(), d.codes[0]);
         const QRect cell = d.grid->cellRect(1, d.codeColumn);
         const QPoint cellAt = editor->parentWidget()->mapFromGlobal(d.grid->mapToGlobal(cell.topLeft()));
         const ui::CellEditorHost::Placement &placement = d.rules.placement;
         EXPECT_NEAR(editor->x() - cellAt.x(), ui::toPixels(placement.leftOffset), 1);
         EXPECT_NEAR(editor->y() - cellAt.y(), ui::toPixels(placement.topOffset), 1);
         EXPECT_NEAR(editor->width(), ui::toPixels(d.grid->ColWidth(d.codeColumn) + placement.widthChange), 1);
     }},
    {"ATypedKeyShowsInItsCellWhereTheGridSaysSo",
     [](Driver &d, ScriptedUi &) {
         d.keyLines(1);
         d.openNewLineCode();
         const int row = d.grid->Row();
         WardTest::type(QStringLiteral("9"));
         EXPECT_EQ(d.grid->TextMatrix(row, d.codeColumn), d.rules.keysShowInCell ? QStringLiteral("9") : QString());
     }},
    {"UpAndDownMoveOneLineAndNeverPastTheEnds",
     [](Driver &d, ScriptedUi &) {
         d.keyLines(2);
         d.grid->setCurrentCell(1, d.codeColumn);
         WardTest::press(Qt::Key_Up);
         EXPECT_EQ(d.cursor(), std::pair(1, d.codeColumn));
         WardTest::press(Qt::Key_Down);
         EXPECT_EQ(d.cursor(), std::pair(2, d.codeColumn));
         ASSERT_NE(d.textEditor(), nullptr);
         EXPECT_EQ(d.textEditor()->text(), d.codes[1]) << "the editor opens on the line below";
         const int rows = d.grid->Rows();
         for (int press = 0; press < rows; ++press) {
             WardTest::press(Qt::Key_Down);
         }
         EXPECT_EQ(d.cursor(), std::pair(rows - 1, d.codeColumn));
         EXPECT_EQ(d.grid->Rows(), rows) << "Down adds no line";
     }},
    {"F3RemovesAMiddleLineAndTheNumbersFollow",
     [](Driver &d, ScriptedUi &) {
         d.keyLines(3);
         d.f3On(2);
         EXPECT_EQ(d.shownCodes(), (QStringList {d.codes[0], d.codes[2]}));
         for (int row = 1; row <= d.shownCodes().size(); ++row) {
             EXPECT_EQ(d.grid->TextMatrix(row, 0).trimmed(), QString::number(row)) << "line " << row;
         }
         EXPECT_EQ(d.cursor(), d.editorAfterF3(2));
         EXPECT_EQ(QApplication::focusWidget(), d.editors->openEditor()) << "the editor is open there";
     }},
    {"F3OnTheFirstOfSeveralLines",
     [](Driver &d, ScriptedUi &) {
         d.keyLines(2);
         d.f3On(1);
         const QStringList left
             = d.rules.f3EmptiesFirstLine ? QStringList {QString(), d.codes[1]} : QStringList {d.codes[1]};
         EXPECT_EQ(d.shownCodes(), left);
         EXPECT_EQ(d.cursor(), d.editorAfterF3(1));
         EXPECT_EQ(QApplication::focusWidget(), d.editors->openEditor());
     }},
    {"F3OnTheOnlyLine",
     [](Driver &d, ScriptedUi &) {
         d.keyOnlyLine();
         ASSERT_EQ(d.grid->Rows(), 2) << "one line";
         d.f3On(1);
         const QStringList left
             = d.rules.f3OnlyLine == Rules::OnlyLine::Emptied ? QStringList() : QStringList {d.codes[0]};
         EXPECT_EQ(d.shownCodes(), left);
         EXPECT_EQ(d.grid->Rows(), 2) << "the grid keeps its line";
     }},
    {"ACodeAnotherLineCarriesIsRefusedAndTheLineKeepsItsOwn",
     [](Driver &d, ScriptedUi &ui) {
         d.keyLines(2);
         d.grid->setCurrentCell(2, d.codeColumn);
         WardTest::type(d.codes[0]);
         for (const QString &text : d.duplicateMessages) {
             ui.expectMessage(text);
         }
         WardTest::press(Qt::Key_Return);
         ui.verify();
         EXPECT_EQ(d.cursor(), std::pair(2, d.codeColumn)) << "the cell stays current";
         ASSERT_NE(d.textEditor(), nullptr) << "with its editor open";
         EXPECT_EQ(d.textEditor()->text(), "") << "and emptied";
         EXPECT_TRUE(d.textEditor()->hasFocus());
         d.grid->setCurrentCell(1, d.codeColumn);
         EXPECT_EQ(d.shownCodes(), (QStringList {d.codes[0], d.codes[1]}));
     }},
    {"AButtonCommitsTheOpenEditorFirst",
     [](Driver &d, ScriptedUi &) {
         d.keyLines(2);
         d.openNewLineCode();
         const std::pair<int, int> cell = d.cursor();
         WardTest::type(d.codes[2]);
         EXPECT_TRUE(d.editors->editPending());
         EXPECT_TRUE(ui::CellEditorHost::commitOpenEditors(d.grid->window()));
         EXPECT_EQ(d.grid->TextMatrix(cell.first, d.codeColumn), d.codes[2]) << "the line took the code";
         EXPECT_NE(d.cursor(), cell) << "and the walk moved on as Enter moves it";
     }},
};

// A grid the table runs against, opened as its window opens it, and the differences it declares.
struct GridKind
{
    const char *name;
    Rules declared;
    std::function<void(WardTest &, const Mechanic &)> run;
};

void runOnChargeGrid(WardTest &test, const Mechanic &mechanic);
void runOnWardGrid(WardTest &test, const Mechanic &mechanic);

// The table's columns: what each grid declares for each difference.
const GridKind grids[] = {
    {"RequestLines",
     {Rules::OnlyLine::Kept, false, Rules::EditorAfter::CurrentCell, true, {0, 0, 0, false}, ChargeGrid::ColDepartment},
     runOnChargeGrid},
    {"WardLines",
     {Rules::OnlyLine::Emptied,
      true,
      Rules::EditorAfter::LastLine,
      false,
      {25, 25, -20, false},
      WardEntryGrid::ColCode},
     runOnWardGrid},
};

// A grid's driver, before the grid's own ways of keying lines are given; `rules` the set the grid is
// built on, which the rows below prove it acts by.
Driver driverOf(ui::Form &window, ui::FlexGrid *grid, const Rules &rules, int codeColumn, QStringList codes,
                QStringList duplicateMessages)
{
    Driver d;
    d.grid = grid;
    d.editors = window.findChild<ui::CellEditorHost *>(); // the window's one editor host
    d.rules = rules;
    d.codeColumn = codeColumn;
    d.codes = std::move(codes);
    d.duplicateMessages = std::move(duplicateMessages);
    return d;
}

// The in-patient request window: lines copied from a package (which show their numbers), and the
// exams 101 to 103 looked up in the nuclear-medicine department.
void runOnChargeGrid(WardTest &test, const Mechanic &mechanic)
{
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    form.PatIdNum = WardTest::Dizon;
    form.PatientType = QStringLiteral("I");
    form.CashBasis = false;
    form.NurseCommnunication = false;
    test.ui.onModal<frmRequest>([&test, &mechanic](frmRequest &window) {
        ChargeGrid &lines = window.chargeGrid();
        Driver d = driverOf(window, window.grdPackage.get(), Rules::requestLines(), ChargeGrid::ColCode,
                            {"101", "102", "103"}, {"Exam already selected.", "Invalid Code."});
        d.keyLines = [&lines, &d](int count) {
            for (int i = 0; i < count; ++i) {
                ChargeLine line;
                line.origin = ChargeLine::Origin::Package;
                line.department = QStringLiteral("NU");
                line.code = d.codes[i];
                line.particular = QStringLiteral("EXAM ") + d.codes[i];
                lines.addLine(line);
            }
        };
        d.keyOnlyLine = [&d] {
            d.keyLines(1);
        };
        // A nuclear-medicine line whose Department was accepted.
        d.openNewLineCode = [&lines, &d] {
            ChargeLine line;
            line.department = QStringLiteral("NU");
            const int row = lines.addLine(line);
            d.grid->setCurrentCell(row, ChargeGrid::ColCode);
        };
        mechanic.run(d, test.ui);
        window.forceUnload();
    });
    ui::showModal(form);
}

// The pharmacy window: medicines 20101 to 20103 keyed by the walk, once a day.
void runOnWardGrid(WardTest &test, const Mechanic &mechanic)
{
    test.open<frmPHEntry>([&test, &mechanic](frmPHEntry &window) {
        test.chooseConfined(window, WardTest::Dizon);
        Driver d = driverOf(window, window.mshflexEntry.get(), Rules::wardLines(), WardEntryGrid::ColCode,
                            {"20101", "20102", "20103"}, {"Can't Request the Same Medicine!"});
        // Code, Freq., Quantity and Remarks as the walk goes: each line complete, an empty one after it.
        d.keyLines = [&d](int count) {
            for (int i = 0; i < count; ++i) {
                d.grid->setCurrentCell(i + 1, WardEntryGrid::ColCode);
                for (const QString &typed : {d.codes[i], QStringLiteral("od"), QString(), QString()}) {
                    WardTest::type(typed);
                    WardTest::press(Qt::Key_Return);
                }
            }
        };
        // Only the Code: the line is not complete, so no line follows it.
        d.keyOnlyLine = [&d] {
            WardTest::type(d.codes[0]);
            WardTest::press(Qt::Key_Return);
        };
        d.openNewLineCode = [&d] {
            d.grid->setCurrentCell(d.grid->Rows() - 1, WardEntryGrid::ColCode);
        };
        mechanic.run(d, test.ui);
    });
}

class LineEntryMechanicsTest
    : public WardTest
    , public ::testing::WithParamInterface<std::tuple<GridKind, Mechanic>>
{
};

TEST_P(LineEntryMechanicsTest, behavesAsTheGridDeclares)
{
    const auto &[grid, mechanic] = GetParam();
    grid.run(*this, {mechanic.name, [&grid, &mechanic](Driver &d, ScriptedUi &ui) {
                         ASSERT_TRUE(d.rules == grid.declared) << "the grid's rules are what the table's column says";
                         ASSERT_NE(d.editors, nullptr);
                         mechanic.run(d, ui);
                     }});
}

INSTANTIATE_TEST_SUITE_P(BothGrids, LineEntryMechanicsTest,
                         ::testing::Combine(::testing::ValuesIn(grids), ::testing::ValuesIn(mechanics)),
                         [](const ::testing::TestParamInfo<std::tuple<GridKind, Mechanic>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace

// The floating cell editors: exactly over their cell through scrolling, resizing and moving; locks,
// the list column, writing through and key rules.
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using ui::CellEditorHost;

namespace {

// A charge grid: Department, Code, Particular (locked), Type (list), Price (locked), Quantity, Amount (locked).
class CellEditorTest : public ::testing::Test
{
protected:
    // Builds a 700 by 420 pixel form with a 30-row, 8-column grid and hands both editors to the
    // host. Later expectations rest on the twips figures set here: the grid at 300, 450, column 0
    // at 200 wide and the rest at 1500.
    void SetUp() override
    {
        form.resize(700, 420);
        // The editors are created before the grid, under it: the host raises them over it.
        txtEntry = new ui::TextBox(&form);
        cboEntry = new ui::ComboBox(&form);
        cboEntry->setEditable(true);
        cboEntry->addItems({"ROUTINE", "STAT"});
        grid = new ui::FlexGrid(&form);
        // The grid's 300 and 450 twips origin comes back as the editor's expected left and top,
        // for example 300 + CellLeft.
        ui::setTwipsGeometry(grid, 300, 450, 6000, 2400);
        grid->setCols(8);
        grid->setRows(30);
        grid->setColWidth(0, 200);
        for (int col = 1; col < 8; ++col) {
            grid->setColWidth(col, 1500);
        }
        grid->setFormatString(" |Department|Code|Particular|Type|Price|Quantity|Amount");
        // The widths are applied again after setFormatString, so each later figure rests on 200
        // for column 0 and 1500 for the rest.
        for (int col = 0; col < 8; ++col) {
            grid->setColWidth(col, col == 0 ? 200 : 1500);
        }
        host = new CellEditorHost(grid, txtEntry, cboEntry, &form);
        // Particular, Price and Amount take no editor. Price and Amount stay locked throughout,
        // and Amount is unlocked only in one test.
        for (int col : {3, 5, 7}) {
            host->setLocked(col, true);
        }
        host->column(1).keyRules = ui::KeyRule::UpperCase;
        host->column(2).keyRules = ui::KeyRule::UpperCase;
        host->column(2).lookup = true;
        host->column(4).editor = CellEditorHost::Editor::List;
        // Quantity takes digits only and at most 3 characters. The keystroke, typing and paste
        // cases below all rely on both limits.
        host->column(6).keyRules = ui::KeyRule::Numeric;
        host->column(6).maxLength = 3;
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    }

    // Where the editor must lie: the cell's rectangle in the form (the height only for the text box).
    void expectOverCell(QWidget *editor, int row, int col) const
    {
        // cellRect is in the grid's own coordinates, so it is mapped into the form before
        // comparing with the editor's position.
        const QRect cell = grid->cellRect(row, col);
        const QPoint at = grid->mapTo(&form, cell.topLeft());
        EXPECT_EQ(editor->pos(), at);
        EXPECT_EQ(editor->width(), cell.width());
        if (editor == txtEntry) {
            EXPECT_EQ(editor->height(), cell.height());
        }
    }

    QWidget form;
    ui::TextBox *txtEntry = nullptr;
    ui::ComboBox *cboEntry = nullptr;
    ui::FlexGrid *grid = nullptr;
    CellEditorHost *host = nullptr;
};

} // namespace

TEST_F(CellEditorTest, TheEditorLiesExactlyOverItsCellInTwips)
{
    const struct
    {
        int row;
        int col;
        bool list;
    } cells[] = {{1, 1, false}, {2, 4, true}, {5, 6, false}, {3, 2, false}};
    for (const auto &c : cells) {
        SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(c.row).arg(c.col).toStdString());
        grid->setCurrentCell(c.row, c.col);
        QWidget *editor = host->enterCell();
        ASSERT_EQ(editor, c.list ? static_cast<QWidget *>(cboEntry) : static_cast<QWidget *>(txtEntry));
        EXPECT_TRUE(editor->isVisible());
        // The editor not chosen for the cell must be hidden, so only one editor shows at a time.
        EXPECT_EQ((c.list ? static_cast<QWidget *>(txtEntry) : cboEntry)->isVisible(), false);
        expectOverCell(editor, c.row, c.col);
        EXPECT_EQ(ui::twipsLeft(editor), 300 + grid->CellLeft());
        EXPECT_EQ(ui::twipsTop(editor), 450 + grid->CellTop());
        EXPECT_EQ(ui::twipsWidth(editor), grid->CellWidth());
        if (!c.list) {
            EXPECT_EQ(ui::twipsHeight(editor), grid->CellHeight());
        }
        // An empty mask means no clipping: each of these cells lies wholly inside the scrolling
        // area.
        EXPECT_TRUE(editor->mask().isEmpty());
    }
    // The grid's window stacking: the editor lies above the grid although it was created first.
    EXPECT_EQ(form.childAt(txtEntry->geometry().center()), txtEntry);
}

TEST_F(CellEditorTest, TheEditorFollowsItsCellWhenTheGridScrollsResizesAndMoves)
{
    grid->setCurrentCell(3, 2);
    host->enterCell();
    // The changes run in turn and are never undone, so each one starts from the layout the
    // previous ones left. The editor must still lie over row 3, column 2 after every step.
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"scrolled down",
         [&] {
             grid->setTopRow(2);
         }},
        {"scrolled right",
         [&] {
             grid->horizontalScrollBar()->setValue(1);
         }},
        {"scrolled back",
         [&] {
             grid->horizontalScrollBar()->setValue(0);
         }},
        {"a column before it widened",
         [&] {
             grid->setColWidth(1, 2500);
         }},
        {"the fixed column widened",
         [&] {
             grid->setColWidth(0, 600);
         }},
        {"the title row grew",
         [&] {
             grid->setRowHeight(0, 450);
         }},
        {"the grid moved",
         [&] {
             grid->move(40, 50);
         }},
        {"the grid resized",
         [&] {
             grid->resize(300, 200);
         }},
        {"the user resized the column",
         [&] {
             // This resizes through the header, in pixels, as a user dragging the border would,
             // rather than through setColWidth in twips.
             grid->horizontalHeader()->resizeSection(0, 40);
         }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        expectOverCell(txtEntry, 3, 2);
    }
    // None of the changes moves the current cell or closes the editor.
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(txtEntry->isVisible(), true);
}

TEST_F(CellEditorTest, OnlyThePartOverTheScrollingAreaShows)
{
    grid->setCurrentCell(3, 2);
    host->enterCell();
    EXPECT_TRUE(txtEntry->mask().isEmpty());

    // With row 10 at the top, row 3 lies under the fixed title row. The editor stays placed over
    // it, visible and focused, but its mask leaves nothing showing.
    grid->setTopRow(10); // the cell scrolled away above the titles
    expectOverCell(txtEntry, 3, 2);
    EXPECT_TRUE(txtEntry->mask().intersected(txtEntry->rect()).isEmpty());
    EXPECT_TRUE(txtEntry->isVisible());
    EXPECT_TRUE(txtEntry->hasFocus());

    grid->setTopRow(1);
    EXPECT_TRUE(txtEntry->mask().isEmpty());

    // Half of the cell behind the right edge: only the half over the grid shows.
    grid->resize(ui::toPixels(200 + 1500 + 750) + 2 * grid->frameWidth() + grid->verticalScrollBar()->width(),
                 grid->height());
    // The resize makes the grid's inner width 200 + 1500 + 750 twips, plus its frame and vertical
    // scroll bar. The right edge therefore cuts Code's 1500-twip cell halfway, and the mask must
    // show part of the editor but not all of it.
    expectOverCell(txtEntry, 3, 2);
    const QRect shown = txtEntry->mask().boundingRect();
    EXPECT_GT(shown.width(), 0);
    EXPECT_LT(shown.width(), txtEntry->width());
}

TEST_F(CellEditorTest, LockedColumnsOpenNothingAndAClosedEditorWritesNothing)
{
    grid->setCurrentCell(1, 3);
    // A locked column returns no editor and shows neither one. Column 0 is never locked here, yet
    // as the fixed column it opens nothing either.
    EXPECT_EQ(host->enterCell(), nullptr);
    EXPECT_FALSE(txtEntry->isVisible());
    EXPECT_FALSE(cboEntry->isVisible());
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(host->enterCell(), nullptr);

    // Unlocking a column at run time opens the editor there from then on.
    host->setLocked(7, false);
    grid->setCurrentCell(2, 7);
    EXPECT_EQ(host->enterCell(), txtEntry);

    // Entering a cell copies its text into the editor and selects all of it, so typing replaces
    // the old entry.
    grid->setTextMatrix(2, 1, "NU");
    grid->setCurrentCell(2, 1);
    host->enterCell();
    EXPECT_EQ(txtEntry->text(), "NU");
    EXPECT_EQ(txtEntry->selectedText(), "NU");
    host->leaveCell();
    EXPECT_FALSE(txtEntry->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    // After leaveCell the editor is detached, so text set on it leaves the cell at "NU".
    txtEntry->setText("MD");
    EXPECT_EQ(grid->TextMatrix(2, 1), "NU");
}

TEST_F(CellEditorTest, EveryChangeOfAnOpenEditorGoesIntoTheCell)
{
    grid->setCurrentCell(1, 1);
    host->enterCell();
    QTest::keyClicks(txtEntry, "NU");
    // Each keystroke is written through at once, including a Backspace.
    EXPECT_EQ(grid->TextMatrix(1, 1), "NU");
    QTest::keyClick(txtEntry, Qt::Key_Backspace);
    EXPECT_EQ(grid->TextMatrix(1, 1), "N");

    grid->setCurrentCell(1, 4);
    host->enterCell();
    cboEntry->setText("STAT");
    EXPECT_EQ(grid->TextMatrix(1, 4), "STAT");
    // Choosing by index writes too: index 0 is "ROUTINE", from the items added in SetUp.
    cboEntry->setListIndex(0);
    EXPECT_EQ(grid->TextMatrix(1, 4), "ROUTINE");

    // With write-through off, the combo box's text no longer reaches the cell, which keeps
    // "ROUTINE".
    host->setWriteThrough(false);
    cboEntry->setText("STAT");
    EXPECT_EQ(grid->TextMatrix(1, 4), "ROUTINE");

    // A column's length limit holds in the text box.
    grid->setCurrentCell(1, 6);
    host->enterCell();
    // The three-character limit on Quantity cuts typing of "12345" to "123".
    QTest::keyClicks(txtEntry, "12345");
    EXPECT_EQ(txtEntry->text(), "123");
}

// A paste longer than a cell takes (its column's length limit, or, without one, what its column shows
// as wide as it is) is refused whole with one message naming the column: the editor and the cell keep
// what they held and the column keeps its width. A paste that fits goes in.
TEST_F(CellEditorTest, APasteLongerThanTheCellTakesIsRefusedWhole)
{
    ScriptedUi ui;
    const QString wide = QStringLiteral("NUCLEAR MEDICINE AND MOLECULAR IMAGING DE"); // 41 characters
    const struct
    {
        int col;
        QString pasted;
        const char *message; // null: taken
    } cases[] = {
        {1, wide,
         "Department takes no more than its column shows; the pasted text of 41 characters does not fit. Nothing "
         "was pasted."},
        {1, QStringLiteral("NU"), nullptr},
        {6, QStringLiteral("1234"),
         "Quantity takes at most 3 characters; with the pasted text it would hold 4. Nothing was pasted."},
        {6, QStringLiteral("12"), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        grid->setCurrentCell(1, c.col);
        // The cell starts at "7" so that a refused paste can be seen to leave both the editor and
        // the cell unchanged.
        grid->setTextMatrix(1, c.col, QStringLiteral("7"));
        host->enterCell();
        // The column widths are recorded before the paste and compared after it, since a refused
        // paste must not widen any column.
        const int widths[] = {grid->ColWidth(1), grid->ColWidth(5), grid->ColWidth(6), grid->ColWidth(7)};
        if (c.message) {
            ui.expectMessage(QString::fromLatin1(c.message)).withIcon(ui::Icon::Exclamation);
        }
        txtEntry->pasteText(c.pasted);
        ui.verify();
        const QString shown = c.message ? QStringLiteral("7") : c.pasted;
        EXPECT_EQ(txtEntry->text(), shown);
        EXPECT_EQ(grid->TextMatrix(1, c.col), shown);
        EXPECT_EQ((std::vector<int> {grid->ColWidth(1), grid->ColWidth(5), grid->ColWidth(6), grid->ColWidth(7)}),
                  std::vector<int>(std::begin(widths), std::end(widths)));
    }
}

TEST_F(CellEditorTest, KeysGoThroughTheCurrentColumnsRulesAndFilter)
{
    // The filter on Price replaces '/' with 0, a refused key. filterKey applies the current
    // column's rules even though that column is locked.
    host->column(5).keyFilter = [](int key) {
        return key == '/' ? 0 : key;
    };
    const struct
    {
        int col;
        int key;
        int filtered;
    } cases[] = {
        {1, 'n', 'N'}, {1, 13, 13}, {6, 'x', 0},   {6, '5', '5'}, {6, '-', '-'},
        {6, 8, 8},     {6, 13, 13}, {7, 'a', 'a'}, {5, '/', 0},   {5, 'q', 'q'},
    };
    for (const auto &c : cases) {
        // filterKey reads the grid's current column, so setCol alone chooses which rules apply.
        grid->setCol(c.col);
        EXPECT_EQ(host->filterKey(c.key), c.filtered) << "column " << c.col << " key " << c.key;
    }
}

TEST_F(CellEditorTest, TheTextEditorCanBePlacedWithOffsetsWithoutTakingTheCellsText)
{
    // The placement shifts the text box 25 twips right and down and narrows it by 20.
    // keepTextHeight keeps the 285-twip height set below instead of the cell's height.
    CellEditorHost::Placement placement;
    placement.leftOffset = 25;
    placement.topOffset = 25;
    placement.widthChange = -20;
    placement.keepTextHeight = true;
    host->setPlacement(placement);
    host->setWriteThrough(false);
    ui::setTwipsHeight(txtEntry, 285);
    grid->setTextMatrix(4, 1, "12345");
    txtEntry->setText("typed");

    // Only the editor moves to row 4, column 1. Write-through is off, so it keeps "typed" rather
    // than taking the cell's "12345".
    host->placeTextEditor(4, 1); // the current cell stays where it is
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(txtEntry->isVisible());
    EXPECT_EQ(txtEntry->text(), "typed");
    // The cell's pixel position in the grid is converted to twips, so the expected left is 300 +
    // cellLeft + 25 and the expected width is 1500 - 20 = 1480.
    const int cellLeft = ui::toTwips(grid->cellRect(4, 1).x());
    const int cellTop = ui::toTwips(grid->cellRect(4, 1).y());
    EXPECT_EQ(ui::twipsLeft(txtEntry), 300 + cellLeft + 25);
    EXPECT_EQ(ui::twipsTop(txtEntry), 450 + cellTop + 25);
    EXPECT_EQ(ui::twipsWidth(txtEntry), 1500 - 20);
    EXPECT_EQ(ui::twipsHeight(txtEntry), 285);
}

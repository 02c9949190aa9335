// The flex grid: cell events in order, titles and alignments, rows, widths in twips, cell geometry,
// and a list after a search.
#include "platform/ui/FlexGrid.h"

#include "hospitaldb/ResultSet.h"
#include "platform/db/Recordset.h"
#include "platform/ui/SearchList.h"
#include "platform/ui/Twips.h"
#include "support/ScriptedUi.h"

#include <QHeaderView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using ui::FlexGrid;

namespace {

// Each test gets a grid of 30 rows by 5 columns, with column 0 300 twips wide, the others 1500
// twips, and every row 300 twips high.
class FlexGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = new FlexGrid(&window);
        grid->setGeometry(10, 20, 600, 200);
        grid->setRows(30);
        grid->setCols(5);
        grid->setColWidth(0, 300);
        for (int col = 1; col < 5; ++col) {
            grid->setColWidth(col, 1500);
        }
        for (int row = 0; row < grid->Rows(); ++row) {
            grid->setRowHeight(row, 300);
        }
        window.resize(640, 360);
        window.show();
        // Lets the shown window settle its layout, so the cell geometry and mouse positions read
        // in the tests are current.
        QApplication::processEvents();
        // Connected only after the setup, so the moves made while building the grid are not
        // logged.
        QObject::connect(grid, &FlexGrid::LeaveCell, [this] { log << cellEvent("leave"); });
        QObject::connect(grid, &FlexGrid::EnterCell, [this] { log << cellEvent("enter"); });
        QObject::connect(grid, &FlexGrid::Click, [this] { log << cellEvent("click"); });
    }

public:
    // Reads Row and Col while the signal fires, so "leave" names the cell being left and "enter"
    // the cell just entered.
    QString cellEvent(const char *what) const
    {
        return QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(grid->Row()).arg(grid->Col());
    }

    // Where a cell is, in the coordinates of the viewport that mouse events go to.
    QPoint viewportPoint(int row, int col) const
    {
        // cellRect is measured from the grid, so subtracting the scrolling area's top-left corner
        // turns it into a point on the viewport.
        return grid->cellRect(row, col).center() - grid->scrollingArea().topLeft();
    }

protected:
    QWidget window;
    FlexGrid *grid = nullptr;
    QStringList log;
};

// Rows of text fields, but for a last field named Amount, which holds money.
db::Recordset recordsetOf(const QStringList &fields, const QList<QList<Value>> &rows)
{
    // The column type follows the field name: Amount holds Money, every other field holds Text.
    hospitaldb::ResultSet result;
    for (const QString &field : fields) {
        result.addColumn(field, field == "Amount" ? hospitaldb::ColumnType::Money : hospitaldb::ColumnType::Text);
    }
    for (const QList<Value> &row : rows) {
        result.addRow(row);
    }
    return db::Recordset(result, nullptr, false);
}

// The fixture is passed in so a move can use viewportPoint.
struct MoveCase
{
    const char *name;
    std::function<void(FlexGridTest &, FlexGrid &)> move;
    QStringList expected;
};

} // namespace

// Every case starts at cell 1,1 with an empty log: moves made by code raise leave then enter,
// clicks add Click after them, and staying on the same cell raises no leave or enter.
TEST_F(FlexGridTest, EveryMoveRaisesLeaveCellBeforeAndEnterCellAfterIt)
{
    const MoveCase cases[] = {
        {"code sets Row", [](FlexGridTest &, FlexGrid &g) { g.setRow(3); }, {"leave 1,1", "enter 3,1"}},
        {"code sets Col", [](FlexGridTest &, FlexGrid &g) { g.setCol(4); }, {"leave 1,1", "enter 1,4"}},
        {"code sets both", [](FlexGridTest &, FlexGrid &g) { g.setCurrentCell(2, 3); }, {"leave 1,1", "enter 2,3"}},
        {"code moves to the title row", [](FlexGridTest &, FlexGrid &g) { g.setRow(0); }, {"leave 1,1", "enter 0,1"}},
        {"code sets the same cell", [](FlexGridTest &, FlexGrid &g) { g.setRow(1); }, {}},
        {"user clicks a cell",
         [](FlexGridTest &t, FlexGrid &g) {
             // Mouse events go to the viewport, not to the grid widget.
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.viewportPoint(4, 2));
         },
         {"leave 1,1", "enter 4,2", "click 4,2"}},
        {"user clicks the current cell",
         [](FlexGridTest &t, FlexGrid &g) {
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.viewportPoint(1, 1));
         },
         {"click 1,1"}},
        {"user presses Down",
         [](FlexGridTest &, FlexGrid &g) { QTest::keyClick(&g, Qt::Key_Down); },
         {"leave 1,1", "enter 2,1"}},
        {"user presses Right",
         [](FlexGridTest &, FlexGrid &g) { QTest::keyClick(&g, Qt::Key_Right); },
         {"leave 1,1", "enter 1,2"}},
        {"user presses Up on the first line", [](FlexGridTest &, FlexGrid &g) { QTest::keyClick(&g, Qt::Key_Up); }, {}},
    };
    // setCurrentCell(1,1) runs before the log is cleared, so its own events are not counted.
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        grid->setCurrentCell(1, 1);
        log.clear();
        c.move(*this, *grid);
        EXPECT_EQ(log, c.expected);
    }
}

// The KeyDown hook cancels Down, so the grid stays on row 1 and no leave or enter is logged; F3
// raises only KeyDown, while A and Return also raise KeyPress.
TEST_F(FlexGridTest, KeysReachHandlersAndACancelledKeyDoesNotMove)
{
    QList<int> downs;
    QList<int> presses;
    QObject::connect(grid, &FlexGrid::KeyDown, [&](int &keyCode, int) {
        downs << keyCode;
        // 40 is the code the downs list expects for Down.
        if (keyCode == 40) {
            keyCode = 0;
        }
    });
    QObject::connect(grid, &FlexGrid::KeyPress, [&](int &key) { presses << key; });
    QTest::keyClick(grid, Qt::Key_F3);
    QTest::keyClick(grid, Qt::Key_A);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(downs, (QList<int> {114, 65, 13, 40}));
    EXPECT_EQ(presses, (QList<int> {'a', 13}));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(FlexGridTest, FormatStringSetsTitlesAlignmentsColumnsAndFittedWidths)
{
    // Bars separate the columns; a leading <, ^ or > aligns a column left, centre or right, and no
    // mark leaves it General; titles keep their spaces, widths follow the title length, and a
    // width comes back as a whole number of pixels in twips.
    grid->setFormatString("<# |<Code |^Item Description    |>Freq.  |Remarks|");
    EXPECT_EQ(grid->Cols(), 6); // the trailing bar makes a sixth, untitled column
    const QStringList titles {"# ", "Code ", "Item Description    ", "Freq.  ", "Remarks", ""};
    for (int col = 0; col < 6; ++col) {
        EXPECT_EQ(grid->TextMatrix(0, col), titles[col]) << col;
    }
    EXPECT_EQ(grid->ColAlignment(1), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(grid->ColAlignment(2), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(grid->ColAlignment(3), FlexGrid::AlignRightCenter);
    EXPECT_EQ(grid->ColAlignment(4), FlexGrid::AlignGeneral);
    EXPECT_GT(grid->ColWidth(2), grid->ColWidth(3));
    EXPECT_GT(grid->ColWidth(3), grid->ColWidth(5));
    EXPECT_EQ(grid->ColWidth(3) % ui::TwipsPerPixel, 0);

    // With no marks, each title is kept as written, spaces included.
    grid->setFormatString(" | Hosp.No. | Adm.No. ");
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 1), " Hosp.No. ");
}

TEST_F(FlexGridTest, CellsOfTheFixedRowAndColumnAndTheCornerHoldText)
{
    grid->setTextMatrix(0, 0, "dumm");
    grid->setTextMatrix(0, 2, "Code");
    grid->setTextMatrix(3, 0, " 3");
    grid->setTextMatrix(3, 2, "NU");
    EXPECT_EQ(grid->TextMatrix(0, 0), "dumm");
    EXPECT_EQ(grid->TextMatrix(0, 2), "Code");
    EXPECT_EQ(grid->TextMatrix(3, 0), " 3");
    EXPECT_EQ(grid->TextMatrix(3, 2), "NU");
    EXPECT_EQ(grid->TextMatrix(4, 2), "");
    // Row 0 is shown in the horizontal header, and header item 1 is grid column 2, because the
    // fixed column 0 is not a table column.
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Code");
    // Rows run from 0 to 29 and columns from 0 to 4, so an index one past the end throws.
    EXPECT_THROW(grid->TextMatrix(30, 0), std::out_of_range);
    EXPECT_THROW(grid->setCol(5), std::out_of_range);

    // Without a fixed column, column 0 is an ordinary column and keeps its texts.
    grid->setFixedCols(0);
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid->TextMatrix(3, 0), " 3");
    EXPECT_EQ(grid->TextMatrix(0, 0), "dumm");
    EXPECT_EQ(grid->TextMatrix(3, 2), "NU");
    EXPECT_EQ(grid->item(2, 0)->text(), " 3");
}

TEST_F(FlexGridTest, AddItemFillsFromColumnZeroAndRemoveItemKeepsOneLine)
{
    // Two rows means the title row plus one empty line; AddItem with no index appends, and with
    // index 1 inserts before row 1, so the "1" line ends up in row 3.
    grid->setRows(2);
    grid->AddItem("1\tNU\tBONE SCAN\tROUTINE\t1500\tsurplus");
    grid->AddItem(" 0\tMD", 1);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 0), " 0");
    EXPECT_EQ(grid->TextMatrix(1, 1), "MD");
    EXPECT_EQ(grid->TextMatrix(3, 0), "1");
    EXPECT_EQ(grid->TextMatrix(3, 4), "1500");
    EXPECT_EQ(grid->ColAlignment(4), FlexGrid::AlignGeneral);
    // Under General alignment a number lines up right and text lines up left: item 2,3 is grid
    // cell 3,4 ("1500"), and item 2,1 is grid cell 3,2 ("NU").
    EXPECT_EQ(grid->item(2, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter)); // a number
    EXPECT_EQ(grid->item(2, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));

    grid->setRow(3);
    log.clear();
    // Removing the current last line moves Row up to the new last line without raising leave or
    // enter.
    EXPECT_TRUE(grid->RemoveItem(3));
    EXPECT_EQ(grid->Row(), 2); // the current line was the last: the new last line is current
    EXPECT_TRUE(log.isEmpty());
    // This removes the " 0/MD" line, which leaves the empty line from setRows(2) as row 1.
    EXPECT_TRUE(grid->RemoveItem(1));
    EXPECT_EQ(grid->TextMatrix(1, 1), "");
    // The last line is never removed: with two rows RemoveItem returns false, and removing the
    // title row throws.
    EXPECT_FALSE(grid->RemoveItem(1));
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_THROW(grid->RemoveItem(0), std::out_of_range);
}

TEST_F(FlexGridTest, ClearEmptiesEveryCellButKeepsRowsAndColumns)
{
    // Clear empties the title row and the cell formatting too, and keeps 30 rows by 3 columns.
    grid->setFormatString(" | Code | Name ");
    grid->setTextMatrix(2, 1, "X");
    grid->setRow(2);
    grid->setCellFontBold(true);
    grid->Clear();
    EXPECT_EQ(grid->Rows(), 30);
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 1), "");
    EXPECT_EQ(grid->TextMatrix(2, 1), "");
    EXPECT_FALSE(grid->CellFontBold());
}

// The pixel width is rounded (67 for 1000 twips), but ColWidth gives back the twips as set; a
// width of 0 hides the column, and column 0's width sizes the vertical header.
TEST_F(FlexGridTest, WidthsAndHeightsReadBackInTwipsAsSet)
{
    grid->setColWidth(2, 1000);
    grid->setColWidth(3, 0);
    grid->setColWidth(0, 200);
    grid->setRowHeight(2, 280);
    EXPECT_EQ(grid->ColWidth(2), 1000);
    EXPECT_EQ(grid->columnWidth(1), 67);
    EXPECT_EQ(grid->ColWidth(3), 0);
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_EQ(grid->ColWidth(0), 200);
    EXPECT_EQ(grid->verticalHeader()->width(), 13);
    EXPECT_EQ(grid->RowHeight(2), 280);
    // Widths set earlier survive a change of the column count.
    grid->setCols(8);
    EXPECT_EQ(grid->ColWidth(2), 1000);
}

TEST_F(FlexGridTest, CellPositionFollowsWidthsHeightsAndScrolling)
{
    // The frame width is converted to twips, so the cell positions add up in twips: column 3
    // starts after columns 0, 1 and 2, and row 2 starts after rows 0 and 1.
    const int frame = ui::toTwips(grid->frameWidth());
    grid->setCurrentCell(2, 3);
    EXPECT_EQ(grid->CellLeft(), frame + 300 + 1500 + 1500);
    EXPECT_EQ(grid->CellTop(), frame + 300 + 300);
    EXPECT_EQ(grid->CellWidth(), 1500);
    EXPECT_EQ(grid->CellHeight(), 300);

    // With row 5 at the top, row 6 is the first line below the title, so its top matches row 2's
    // before the scroll; the title row stays at the frame.
    grid->setTopRow(5);
    EXPECT_EQ(grid->TopRow(), 5);
    grid->setRow(6);
    EXPECT_EQ(grid->CellTop(), frame + 300 + 300);
    grid->setRow(0);
    EXPECT_EQ(grid->CellTop(), frame);
}

TEST_F(FlexGridTest, CellFormattingAppliesToTheCurrentCellOnly)
{
    // Formatting belongs to the cell that was current when it was set; cell 0,2 is header item 1,
    // and the colour 255 reads back as pure red.
    grid->setCurrentCell(0, 2);
    grid->setCellFontBold(true);
    grid->setCellForeColor(255);
    grid->setCurrentCell(3, 1);
    QPixmap picture(8, 8);
    picture.fill(Qt::green);
    grid->setCellPicture(picture);

    grid->setCurrentCell(0, 2);
    EXPECT_TRUE(grid->CellFontBold());
    EXPECT_EQ(grid->CellForeColor(), 255u);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->foreground().color(), QColor(255, 0, 0));
    grid->setCol(3);
    EXPECT_FALSE(grid->CellFontBold());
    grid->setCurrentCell(3, 1);
    EXPECT_EQ(grid->CellPicture().size(), QSize(8, 8));
    grid->setRow(4);
    EXPECT_TRUE(grid->CellPicture().isNull());
}

TEST_F(FlexGridTest, SelectionRunsFromTheCurrentCellToRowSelColSel)
{
    // RowSel follows the current row; the range is in table coordinates, without the title row, so
    // grid row 4 is table row 3 and grid column 4 is table column 3.
    grid->setCurrentCell(4, 0);
    grid->setColSel(4);
    EXPECT_EQ(grid->RowSel(), 4);
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 3);
    EXPECT_EQ(ranges[0].leftColumn(), 0);
    EXPECT_EQ(ranges[0].rightColumn(), 3);
    // Moving the row puts ColSel back on the current column, 0.
    grid->setRow(5);
    EXPECT_EQ(grid->ColSel(), 0);
}

TEST_F(FlexGridTest, BindingFillsFromColumnOneAndKeepsWidthsSetEarlier)
{
    // Binding makes one column per field plus the fixed column and one row per record plus the
    // titles; titles become the field names, the current cell becomes 1,1 and the recordset is
    // read to Eof, while widths set earlier are kept.
    grid->setFormatString(" | Old | Titles ");
    grid->setColWidth(1, 1200);
    grid->setColWidth(2, 2000);
    grid->setTextMatrix(5, 0, "stale");
    db::Recordset rows = recordsetOf({"HospNum", "LastName", "Amount"},
                                     {{"000123", "DELA CRUZ", Value(Money::fromInteger(1500))},
                                      {"000456", Value(), Value(Money::fromMicros(2500000))},
                                      {Value(qint64(7)), "YU", Value(Money())}});
    grid->setDataSource(rows);
    EXPECT_EQ(grid->Cols(), 4);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(0, 1), "HospNum");
    EXPECT_EQ(grid->TextMatrix(0, 3), "Amount");
    EXPECT_EQ(grid->TextMatrix(1, 2), "DELA CRUZ");
    EXPECT_EQ(grid->TextMatrix(2, 1), "000456");
    // A null value shows as an empty cell.
    EXPECT_EQ(grid->TextMatrix(2, 2), "");
    // Money shows in the one display format of money; other values as their text.
    EXPECT_EQ(grid->TextMatrix(1, 3), "1,500.00");
    EXPECT_EQ(grid->TextMatrix(2, 3), "2.50");
    EXPECT_EQ(grid->TextMatrix(3, 3), "0.00");
    EXPECT_EQ(grid->TextMatrix(3, 1), "7");
    EXPECT_EQ(grid->TextMatrix(1, 0), "");
    EXPECT_EQ(grid->ColWidth(1), 1200);
    EXPECT_EQ(grid->ColWidth(2), 2000);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_TRUE(rows.Eof());

    // An empty result leaves the titles and one empty line.
    db::Recordset none = recordsetOf({"HospNum", "LastName"}, {});
    // An empty result keeps the field titles and leaves a single empty line.
    grid->setDataSource(none);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 2), "LastName");
    EXPECT_EQ(grid->TextMatrix(1, 1), "");

    // A default Recordset removes the added line and keeps the columns already there.
    grid->AddItem("\tleft over");
    db::Recordset closed;
    grid->setDataSource(closed);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), "");
}

TEST_F(FlexGridTest, AShownColumnIsNeverNarrowerThanItsTitle)
{
    // The header font is used because that is the font the titles are drawn in; table column 0 is
    // grid column 1.
    grid->setFormatString(" | Charging Status | Exam Code | Hidden ");
    grid->setColWidth(1, 300);
    grid->setColWidth(2, 2000);
    grid->setColWidth(3, 0);
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    EXPECT_GE(grid->columnWidth(0), metrics.horizontalAdvance("Charging Status")) << "widened to its title";
    EXPECT_EQ(grid->ColWidth(2), 2000) << "a wider column keeps its width";
    EXPECT_TRUE(grid->isColumnHidden(2)) << "a hidden column stays hidden";

    // A title set after the width widens the column too.
    grid->setColWidth(2, 200);
    // Setting a title later widens the column again, even after its width was set.
    grid->setTextMatrix(0, 2, "Employee Code");
    EXPECT_GE(grid->columnWidth(1), metrics.horizontalAdvance("Employee Code"));
}

TEST_F(FlexGridTest, AShownColumnWidensToItsLongestLineUpToACapAndNarrowsWhenTheLinesGo)
{
    grid->setFormatString(" | Name | Date | Hidden ");
    grid->setColWidth(1, 1500);
    grid->setColWidth(2, 600);
    grid->setColWidth(3, 0);
    // The body font is used here, since line text is drawn in it rather than the header font.
    const QFontMetrics metrics(grid->font());
    const QString stamp = QStringLiteral("12/13/2026 9:10:00 AM");
    grid->setTextMatrix(1, 2, stamp);
    EXPECT_GT(grid->columnWidth(1), metrics.horizontalAdvance(stamp)) << "no line's text is cut";
    grid->setTextMatrix(1, 1, "LI");
    EXPECT_EQ(grid->ColWidth(1), 1500) << "never narrower than set";
    grid->setTextMatrix(1, 3, stamp);
    EXPECT_TRUE(grid->isColumnHidden(2)) << "a hidden column stays hidden";
    grid->setTextMatrix(2, 1, QString(500, QLatin1Char('W')));
    // 500 'W's would far exceed the cap, so the column stops below 100 average characters.
    EXPECT_LT(grid->columnWidth(0), 100 * metrics.averageCharWidth()) << "a very long text is cut at the cap";

    // Bound rows widen their columns; the lines emptied, the columns go back to their set widths.
    db::Recordset rows = recordsetOf({"Name", "Date"}, {{"DELA CRUZ, MARK ANTHONY CRUZ", stamp}});
    // Binding replaces every line and measures the widths again, so the 'W' line no longer counts.
    grid->setDataSource(rows);
    EXPECT_GT(grid->columnWidth(0), metrics.horizontalAdvance("DELA CRUZ, MARK ANTHONY CRUZ"));
    EXPECT_LT(grid->columnWidth(0), 100 * metrics.averageCharWidth()) << "the earlier long text is forgotten";
    // Both clearLines and Clear put a column back to its set width, as narrow as 1500 twips.
    grid->clearLines();
    EXPECT_EQ(grid->ColWidth(1), 1500);
    EXPECT_LT(grid->columnWidth(1), metrics.horizontalAdvance(stamp));
    grid->AddItem("\t\t" + stamp);
    grid->Clear();
    EXPECT_LT(grid->columnWidth(1), metrics.horizontalAdvance(stamp));
}

// A list that found nothing keeps no earlier rows to be chosen, and says so; rows found replace it.
TEST_F(FlexGridTest, ASearchThatFindsNothingEmptiesTheListAndSaysSo)
{
    // ScriptedUi answers the expected message, so the test does not wait on a message box.
    ScriptedUi ui;
    db::Recordset found = recordsetOf({"HospNum", "LastName"}, {{"W0001", "SORIANO"}, {"W0002", "DIZON"}});
    EXPECT_TRUE(ui::showSearchRows(*grid, found, "No patient found."));
    EXPECT_EQ(grid->Rows(), 3);
    // Row 2 is made current so the test can see the empty search put Row back to 1.
    grid->setRow(2);

    // An empty result and a default Recordset are both expected to clear the rows, show the
    // message once and return false.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "a call that returned no rows at all" : "an empty result");
        db::Recordset none = closed ? db::Recordset() : recordsetOf({"HospNum", "LastName"}, {});
        ui.expectMessage("No patient found.")
            .withIcon(ui::Icon::Information)
            .withButtons(ui::Buttons::OK)
            .withTitle("Message");
        EXPECT_FALSE(ui::showSearchRows(*grid, none, "No patient found."));
        ui.verify();
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_EQ(grid->TextMatrix(1, 1), "");
        EXPECT_EQ(grid->TextMatrix(1, 2), "");
        EXPECT_EQ(grid->TextMatrix(0, 2), "LastName") << "the titles stay";
        EXPECT_EQ(grid->Row(), 1);
    }
}

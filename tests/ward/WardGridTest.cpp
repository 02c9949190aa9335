// The ward request entry grid driven by keys in both windows: the Enter walk per column, "00" lines,
// the refusals of codes, duplicates and quantities, amounts after a changed quantity, F3 and Delete.
#include "WardFixture.h"
#include "platform/suite/CatalogList.h"
#include "platform/ui/CellEditorHost.h"
#include "ward/WardEntryGrid.h"
#include "ward/frmCSEntry.h"
#include "ward/frmPHEntry.h"

#include <QApplication>
#include <QTest>

namespace {

using Grid = WardEntryGrid;

// One Enter of the walk: what is typed first ("" types nothing), the cell the cursor is on after
// Enter, and cells of the line it was pressed on as they should read then.
struct Step
{
    // Text typed into the editor before Enter; an empty text presses Enter alone.
    const char *typed;
    // Row and column the grid cursor is expected to be on after Enter.
    int row;
    int col;
    // Pairs of column and expected text, read on the row Enter was pressed on even when the cursor
    // has moved to the next line.
    QList<std::pair<int, const char *>> cells;
};

// Each step records the row before typing, so the cell checks follow the line being edited when
// Enter moves the cursor on. The focus ASSERT ends the walk at the first step whose editor is not
// open, since the typing would otherwise go to another widget.
void walk(WardRequestWindow &window, const QList<Step> &steps)
{
    ui::FlexGrid *grid = window.mshflexEntry.get();
    for (const Step &step : steps) {
        SCOPED_TRACE(QStringLiteral("typed '%1'").arg(QString::fromLatin1(step.typed)).toStdString());
        const int row = grid->Row();
        ASSERT_EQ(QApplication::focusWidget(), window.txtEntry.get()) << "the editor is open";
        WardTest::type(QString::fromLatin1(step.typed));
        WardTest::press(Qt::Key_Return);
        EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(step.row, step.col));
        for (const auto &[col, text] : step.cells) {
            EXPECT_EQ(grid->TextMatrix(row, col), QString::fromUtf8(text)) << "column " << col;
        }
    }
}

// Row 0 is the header, so a grid whose Rows() is 4 yields three texts, one per line, the empty
// last line included.
QStringList column(ui::FlexGrid *grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid->Rows(); ++row) {
        cells << grid->TextMatrix(row, col);
    }
    return cells;
}

} // namespace

class WardGridTest : public WardTest
{
};

TEST_F(WardGridTest, PharmacyEnterWalksCodeFreqQuantityRemarksAndFreeLines)
{
    open<frmPHEntry>([this](frmPHEntry &window) {
        chooseConfined(window, Dizon);
        ui::FlexGrid *grid = window.mshflexEntry.get();
        EXPECT_EQ(window.lblMessage->text(), "Type Item Code or first 4 letters of Item Name then Press <Enter>....");
        EXPECT_EQ(grid->TextMatrix(1, Grid::ColNumber), " 1");
        // Worked amounts: item 20101 comes in at a unit price of 45.75 for one unit. BID sets the
        // quantity to 2, so the amount becomes 2 × 45.75 = 91.5. On the free line, OD gives
        // quantity 1 but amount 0, since the line carries no price. Enter on an empty Remarks
        // opens the next line at Code.
        walk(window,
             {{"20101",
               1,
               Grid::ColFreq,
               {{Grid::ColCode, "20101"},
                {Grid::ColDescription, "FUROSEMIDE 20MG/2ML AMPULE"},
                {Grid::ColAmount, "45.75"},
                {Grid::ColSpare, "0"},
                {Grid::ColUnitPrice, "45.75"}}},
              {"bid",
               1,
               Grid::ColQuantity,
               {{Grid::ColFreq, "BID"}, {Grid::ColQuantity, "2"}, {Grid::ColAmount, "91.5"}}},
              {"", 1, Grid::ColRemarks, {{Grid::ColQuantity, "2"}}},
              {"after meals", 2, Grid::ColCode, {{Grid::ColRemarks, "AFTER MEALS"}}},
              // A free line: its Code keeps "00" and its description is typed, even after an item look-up.
              {"00", 2, Grid::ColDescription, {{Grid::ColCode, "00"}}},
              {"ice pack", 2, Grid::ColFreq, {{Grid::ColDescription, "ICE PACK"}}},
              {"od", 2, Grid::ColQuantity, {{Grid::ColFreq, "OD"}, {Grid::ColQuantity, "1"}, {Grid::ColAmount, "0"}}},
              {"", 2, Grid::ColRemarks, {}},
              {"", 3, Grid::ColCode, {}}});
        // Each line is numbered with a leading space, and the empty last line is numbered too.
        EXPECT_EQ(column(grid, Grid::ColNumber), (QStringList {" 1", " 2", " 3"}));
        EXPECT_EQ(window.lblMessage->text(), "Type Item Code or first 4 letters of Item Name then Press <Enter>....");

        // Home and End move one enterable column; Up and Down one line.
        press(Qt::Key_Up);
        EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(2, int(Grid::ColCode)));
        press(Qt::Key_End);
        EXPECT_EQ(grid->Col(), int(Grid::ColDescription)) << "a free line's description stays reachable";
        press(Qt::Key_Up);
        press(Qt::Key_Home);
        EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(1, int(Grid::ColCode)))
            << "an item line skips its description";
        press(Qt::Key_End);
        EXPECT_EQ(grid->Col(), int(Grid::ColFreq));
    });
}

TEST_F(WardGridTest, SupplyEnterSkipsTheHiddenFreqAndPricesAConfinedPatientAtTheInPatientPrice)
{
    open<frmCSEntry>([this](frmCSEntry &window) {
        chooseConfined(window, Dizon);
        ui::FlexGrid *grid = window.mshflexEntry.get();
        // The supply window hides Freq with a zero width, so Enter after a code goes straight to
        // Quantity.
        EXPECT_EQ(grid->ColWidth(Grid::ColFreq), 0);
        // For a confined patient the amount for one unit is 12, while the unit-price cell shows
        // 13.2. Three units then give 3 × 12 = 36.
        walk(window,
             {{"30101",
               1,
               Grid::ColQuantity,
               {{Grid::ColCode, "30101"},
                {Grid::ColDescription, "DISPOSABLE SYRINGE 3CC"},
                {Grid::ColAmount, "12"},
                {Grid::ColUnitPrice, "13.2"}}},
              {"3", 1, Grid::ColRemarks, {{Grid::ColQuantity, "3"}, {Grid::ColAmount, "36"}}}});
        // A second quantity is priced from the unit price again, not from the amount.
        press(Qt::Key_Home);
        // Home from Remarks steps back to Quantity, because Freq is hidden.
        ASSERT_EQ(grid->Col(), int(Grid::ColQuantity));
        // Entering 2 gives 2 × 12 = 24, not a figure scaled from the earlier 36. The free line
        // accepts a fractional quantity of 1.5 and stays at an amount of 0.
        walk(window,
             {{"2", 1, Grid::ColRemarks, {{Grid::ColQuantity, "2"}, {Grid::ColAmount, "24"}}},
              {"", 2, Grid::ColCode, {}},
              {"00", 2, Grid::ColDescription, {{Grid::ColCode, "00"}}},
              {"gauze", 2, Grid::ColQuantity, {{Grid::ColDescription, "GAUZE"}}},
              {"1.5", 2, Grid::ColRemarks, {{Grid::ColQuantity, "1.5"}, {Grid::ColAmount, "0"}}},
              {"", 3, Grid::ColCode, {}}});
    });
}

TEST_F(WardGridTest, SupplyPricesAnOutPatientAtTheOutPatientPrice)
{
    open<frmCSEntry>([this](frmCSEntry &window) {
        // The out-patient option is set before typing, so the number is looked up as a visit.
        window.optType.setValue(WardRequestWindow::OptOpdPatients, true);
        window.txtPName->setFocus();
        type(HmoVisit);
        press(Qt::Key_Return);
        ASSERT_EQ(window.txtRoomNo->text(), "OPD");
        // An out-patient is charged from the 13.2 unit price: 2 × 13.2 = 26.4.
        walk(window, {{"30101", 1, Grid::ColQuantity, {}}, {"2", 1, Grid::ColRemarks, {{Grid::ColAmount, "26.4"}}}});
    });
}

TEST_F(WardGridTest, RefusedEntriesKeepTheCellCurrent)
{
    // Item 20109 is made inactive before the window opens, so its refusal differs from the one for
    // an unknown code.
    data.scalar("UPDATE INVENTORY.tbInvMaster SET Status = 'I' WHERE ItemID = '20109'");
    struct Case
    {
        const char *typed;
        const char *message;
        const char *editorAfter;
    };
    const Case codes[] = {
        {"99999", "Code Not Exists!", "99999"},
        {"12AB", "Code Not Exists!", "12AB"}, // a leading number is an item code
        {"30101", "Code Not Exists!", "30101"}, // a supply is not a medicine
        {"20109", "Record is inactive...please reenter...", "20109"},
    };
    // These cases run after the dosage TID has filled in 3, so each refusal must leave that 3 in
    // place.
    const Case quantities[] = {
        {"0", "Quantity should be greater than zero!", "0"},
        {"", "Quantity should be greater than zero!", ""},
        {".", "Quantity should be greater than zero!", "."},
        {"1/2", "Quantity should be a number such as 2 or 1.5!", "1/2"},
        {"1..", "Quantity should be a number such as 2 or 1.5!", "1.."},
    };
    open<frmPHEntry>([&](frmPHEntry &window) {
        chooseConfined(window, Dizon);
        ui::FlexGrid *grid = window.mshflexEntry.get();
        for (const Case &c : codes) {
            SCOPED_TRACE(c.typed);
            // A refused text stays in the editor, so the editor is cleared before each case.
            window.txtEntry->clear();
            ui.expectMessage(QString::fromLatin1(c.message));
            type(QString::fromLatin1(c.typed));
            press(Qt::Key_Return);
            ui.verify();
            EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(1, int(Grid::ColCode)));
            EXPECT_EQ(window.txtEntry->text(), QString::fromLatin1(c.editorAfter));
            EXPECT_EQ(grid->TextMatrix(1, Grid::ColCode), "");
        }
        // A known item is entered, then an unknown dosage code, which keeps the cursor on Freq.
        window.txtEntry->clear();
        type("20101");
        press(Qt::Key_Return);
        type("xyz");
        ui.expectMessage("Dosage Code Does not Exist !");
        press(Qt::Key_Return);
        ui.verify();
        EXPECT_EQ(grid->Col(), int(Grid::ColFreq));
        window.txtEntry->clear();
        // TID is accepted and moves the cursor to Quantity with 3 filled in.
        type("tid");
        press(Qt::Key_Return);
        for (const Case &c : quantities) {
            SCOPED_TRACE(c.typed);
            window.txtEntry->clear();
            ui.expectMessage(QString::fromLatin1(c.message));
            type(QString::fromLatin1(c.typed));
            press(Qt::Key_Return);
            ui.verify();
            EXPECT_EQ(grid->Col(), int(Grid::ColQuantity));
            EXPECT_EQ(window.txtEntry->text(), QString::fromLatin1(c.editorAfter));
            EXPECT_EQ(grid->TextMatrix(1, Grid::ColQuantity), "3") << "the dosage's quantity stays";
        }
        // Letters never reach a quantity.
        window.txtEntry->clear();
        // The letter is dropped as it is typed, leaving 2, and the amount becomes 2 × 45.75 =
        // 91.5.
        type("a2");
        EXPECT_EQ(window.txtEntry->text(), "2");
        press(Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, Grid::ColAmount), "91.5");
    });
}

TEST_F(WardGridTest, AnItemOnAnyOtherLineIsADuplicate)
{
    open<frmPHEntry>([this](frmPHEntry &window) {
        chooseConfined(window, Dizon);
        ui::FlexGrid *grid = window.mshflexEntry.get();
        walk(window,
             {{"20101", 1, Grid::ColFreq, {}},
              {"od", 1, Grid::ColQuantity, {}},
              {"", 1, Grid::ColRemarks, {}},
              {"", 2, Grid::ColCode, {}}});
        // This refusal also empties the editor, unlike the code refusals in the previous test.
        ui.expectMessage("Can't Request the Same Medicine!");
        type("20101");
        press(Qt::Key_Return);
        ui.verify();
        EXPECT_EQ(window.txtEntry->text(), "") << "the editor is emptied";
        EXPECT_EQ(grid->Col(), int(Grid::ColCode));

        // The last line counts too: its item cannot be typed again on the line above.
        type("20102");
        press(Qt::Key_Return);
        ASSERT_EQ(grid->TextMatrix(2, Grid::ColCode), "20102");
        press(Qt::Key_Up);
        press(Qt::Key_Home);
        ASSERT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(1, int(Grid::ColCode)));
        ui.expectMessage("Can't Request the Same Medicine!");
        type("20102");
        press(Qt::Key_Return);
        ui.verify();
        EXPECT_EQ(grid->TextMatrix(1, Grid::ColCode), "20101");
    });
}

TEST_F(WardGridTest, ItemsByNameFromThePickListAndEarlierRequestsAskFirst)
{
    // A furosemide request of this patient is still waiting at the pharmacy.
    data.insert("STATION..tbNurseLogBook",
                {{"HospNum", "0000101"},
                 {"IdNum", Dizon},
                 {"PatientType", "I"},
                 {"RequestType", "PH"},
                 {"RevenueID", "PH"},
                 {"ItemID", "20101"},
                 {"Quantity", "1"},
                 {"RequestDate", "2026-12-05 08:15:00"}});
    // The waiting request is written before the window opens, so picking 20101 finds it.
    open<frmPHEntry>([this](frmPHEntry &window) {
        chooseConfined(window, Dizon);
        ui::FlexGrid *grid = window.mshflexEntry.get();

        // Closed without a choice: the editor is emptied and nothing is written.
        ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &list) {
            EXPECT_EQ(list.windowTitle(), "List Of Medicines");
            EXPECT_EQ(list.txtSearch->text(), "FURO");
            list.cmdCancel->click();
        });
        type("furo");
        press(Qt::Key_Return);
        EXPECT_EQ(window.txtEntry->text(), "");
        EXPECT_EQ(grid->Col(), int(Grid::ColCode));

        // Picked, then abandoned at the question about the waiting request.
        pickFirstListed();
        ui.expectMessage(" The Item is already requested at 12/5/2026 8:15:00 AM. Do you want to proceed? ",
                         ui::Answer::Cancel)
            .withTitle("Message ");
        type("furo");
        press(Qt::Key_Return);
        ui.verify();
        EXPECT_EQ(grid->TextMatrix(1, Grid::ColCode), "");
        EXPECT_EQ(window.txtEntry->text(), "");

        // Picked again and kept.
        pickFirstListed();
        // Only the start of the question is matched this time. OK keeps the item and moves the
        // cursor on to Freq.
        ui.expectMessageStartingWith(" The Item is already requested at ", ui::Answer::Ok);
        type("furo");
        press(Qt::Key_Return);
        ui.verify();
        EXPECT_EQ(grid->TextMatrix(1, Grid::ColCode), "20101");
        EXPECT_EQ(grid->Col(), int(Grid::ColFreq));
    });
}

TEST_F(WardGridTest, F3AndDeleteRemoveLinesAndNumberThemAgain)
{
    open<frmPHEntry>([this](frmPHEntry &window) {
        chooseConfined(window, Dizon);
        ui::FlexGrid *grid = window.mshflexEntry.get();
        // Each step list is built before its walk runs, so grid->Row() reads the line about to be
        // filled, and Row() + 1 is the line Enter opens after Remarks.
        for (const char *code : {"20101", "20102", "20103"}) {
            walk(window,
                 {{code, grid->Row(), Grid::ColFreq, {}},
                  {"od", grid->Row(), Grid::ColQuantity, {}},
                  {"", grid->Row(), Grid::ColRemarks, {}},
                  {"", grid->Row() + 1, Grid::ColCode, {}}});
        }
        ASSERT_EQ(column(grid, Grid::ColCode), (QStringList {"20101", "20102", "20103", ""}));

        // F3 on line 2 removes it without a question; the editor goes to the last line's Code.
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        ASSERT_EQ(grid->Row(), 2);
        press(Qt::Key_F3);
        EXPECT_EQ(column(grid, Grid::ColCode), (QStringList {"20101", "20103", ""}));
        // The remaining lines are numbered again, now without the leading space the first
        // numbering had.
        EXPECT_EQ(column(grid, Grid::ColNumber), (QStringList {"1", "2", "3"}));
        EXPECT_EQ(std::pair(grid->Row(), grid->Col()), std::pair(3, int(Grid::ColCode)));
        EXPECT_EQ(QApplication::focusWidget(), window.txtEntry.get());
        EXPECT_EQ(grid->Rows(), 4) << "three lines counted";

        // Delete on the empty last line is refused; on line 1 it asks.
        ui.expectMessage("Row cannot be deleted because there are no entries yet.")
            .withIcon(ui::Icon::Information)
            .withTitle("MESSAGE");
        // After F3 the cursor sits on the empty last line, so Delete there is refused with an
        // information message.
        window.cmdMedOption(WardRequestWindow::CmdDelete)->click();
        grid->setRow(1);
        // Delete on a filled line asks first; answering No leaves all three lines.
        ui.expectMessage("Are you sure to delete the request?", ui::Answer::No)
            .withIcon(ui::Icon::Question)
            .withButtons(ui::Buttons::YesNo)
            .withTitle("MESSAGE");
        window.cmdMedOption(WardRequestWindow::CmdDelete)->click();
        EXPECT_EQ(column(grid, Grid::ColCode), (QStringList {"20101", "20103", ""}));
        ui.expectMessage("Are you sure to delete the request?", ui::Answer::Yes);
        window.cmdMedOption(WardRequestWindow::CmdDelete)->click();
        ui.verify();
        EXPECT_EQ(column(grid, Grid::ColCode), (QStringList {"20103", ""}));
        EXPECT_EQ(column(grid, Grid::ColNumber), (QStringList {"1", "2"}));

        // F3 on the first line empties it and keeps it.
        grid->setRow(1);
        press(Qt::Key_F3);
        EXPECT_EQ(column(grid, Grid::ColCode), (QStringList {"", ""}));
        EXPECT_EQ(grid->TextMatrix(1, Grid::ColUnitPrice), "");
        EXPECT_EQ(grid->Rows(), 3);
    });
}

// Columns that are hidden are never entered, by keys or by a click.
TEST_F(WardGridTest, NoEditorOpensOverAHiddenColumn)
{
    open<frmCSEntry>([this](frmCSEntry &window) {
        chooseConfined(window, Dizon);
        ui::FlexGrid *grid = window.mshflexEntry.get();
        // Freq, Amount, Spare and Unit price are hidden in the supply window. Each one is marked
        // exempt, and moving the grid cursor onto it keeps the editor hidden.
        for (int col : {int(Grid::ColFreq), int(Grid::ColAmount), int(Grid::ColSpare), int(Grid::ColUnitPrice)}) {
            SCOPED_TRACE(col);
            EXPECT_TRUE(entryGrid(window).ExcemptCol(col));
            grid->setCol(col);
            EXPECT_FALSE(window.txtEntry->isVisible());
        }
        // Moving back to Code shows the editor, which shows the checks above do not pass merely
        // because the editor never appears.
        grid->setCol(Grid::ColCode);
        EXPECT_TRUE(window.txtEntry->isVisible());
    });
}

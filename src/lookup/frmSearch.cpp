// The generic code picker.
#include "lookup/frmSearch.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "lookup/QueryTemplate.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SearchList.h"
#include "platform/ui/WaitCursor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

frmSearch::frmSearch()
    : ui::PickList(2)
{
    setWindowTitle(QStringLiteral("Search Listing"));
}

void frmSearch::setupUi(QWidget *content)
{
    // The window stacks a fixed "Procedures" title, the hospital label, the search box, then the
    // list with its buttons.
    auto *layout = new QVBoxLayout(content);
    auto *title = new QLabel(QStringLiteral("Procedures"), content);
    title->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(title);
    // The label keeps this text only until Form_Load writes gCompany into it.
    layout->addWidget(lblHospital.bind(new QLabel(QStringLiteral("#Hospital#"), content)));

    ui::TextBox *search = txtSearchStr.bind(new ui::TextBox(content));
    search->setKeyRules(ui::KeyRule::UpperCase);
    search->setMaxLength(ColumnWidths::NameSearch);
    // The window watches the box's focus so that eventFilter can select its text.
    search->installEventFilter(this);
    layout->addWidget(search);

    ui::FlexGrid *grid = grdDispWindow.bind(new ui::FlexGrid(content));
    // The column titles stand out.
    QFont titleFont = grid->horizontalHeader()->font();
    titleFont.setBold(true);
    grid->horizontalHeader()->setFont(titleFont);
    auto *help = new QHBoxLayout;
    QCheckBox *autoSearch = chkAutoSearch.bind(new QCheckBox(QStringLiteral("AutoSearch"), content));
    autoSearch->setChecked(true);
    help->addWidget(autoSearch);
    help->addWidget(new QLabel(QStringLiteral("Help Tip"), content));
    QPushButton *select = cmdSelect.bind(new QPushButton(QStringLiteral("&Select"), content));
    // Select starts disabled; after the first search Form_Load reads its state to decide where the
    // cursor goes.
    select->setEnabled(false);
    addList(layout, grid, select, cmdCancel.bind(new QPushButton(QStringLiteral("&Cancel"), content)),
            {.leftOfButtons = help});
    resize(520, 420);

    connect(search, &ui::TextBox::KeyDown, this, ui::guarded(this, &frmSearch::txtSearchStr_KeyDown));
    connect(search, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmSearch::txtSearchStr_KeyPress));
    connect(search, &ui::TextBox::Change, this, ui::guarded(this, &frmSearch::txtSearchStr_Change));
    connect(grid, &ui::FlexGrid::EnterCell, this, ui::guarded(this, &frmSearch::grdDispWindow_EnterCell));
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &frmSearch::grdDispWindow_DblClick));
    connect(grid, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &frmSearch::grdDispWindow_KeyPress));
}

void frmSearch::Form_Load()
{
    // A mark left by an earlier showing never starts a search.
    m_typed = false;
    lblHospital->setText(gCompany);
    setWindowTitle(SearchCaption);
    ui::FlexGrid *grid = grdDispWindow.get();
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    // With DisableSearch no query runs at load, and the box keeps whatever text it had.
    if (DisableSearch) {
        txtSearchStr->setEnabled(false);
    } else {
        // The box shows what was searched; the program's text is not typing, so no second search.
        txtSearchStr->setText(Criteria);
        RunSearch();
    }
    // With at least one data row and Select enabled, the cursor lands on row 1, column 1.
    // Otherwise only the column moves to 1, and only when the list has one.
    if (grid->Rows() >= 2 && cmdSelect->isEnabled()) {
        grid->setCurrentCell(1, 1);
    } else if (grid->Cols() > 1) {
        grid->setCol(1);
    }
    // Widths are set for columns 0 to 2 only, and only for columns the list has. For example, a
    // two-column list takes 200 and 4150.
    const int widths[] = {200, 4150, 1500};
    for (int column = 0; column < 3 && column < grid->Cols(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

void frmSearch::Form_Activate()
{
    // Focus goes where the user can act: the list when searching is off, the search box otherwise.
    if (DisableSearch) {
        grdDispWindow->setFocus();
    } else {
        txtSearchStr->setFocus();
    }
}

bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the search box selects its whole text.
    if (event->type() == QEvent::FocusIn && watched == txtSearchStr.peek()) {
        // Selecting on focus lets the next typed key replace the whole search text.
        txtSearchStr.peek()->selectAll();
    }
    return ui::Form::eventFilter(watched, event);
}

void frmSearch::RunSearch()
{
    ui::WaitCursor wait;
    db::Recordset rows
        = QueryTemplate(Query).run(*gConnection, {{QStringLiteral("##"), Criteria}}, QStringLiteral("search"));
    // m_searching is raised around the refill so that the EnterCell events it fires do not copy a
    // cell into the search box.
    m_searching = true;
    // No rows leave the titles and one empty row.
    showRows(rows);
    m_searching = false;
}

void frmSearch::txtSearchStr_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (!ui::downToList(keyCode, *grdDispWindow, grdDispWindow->TopRow(), cmdSelect->isEnabled())
        && keyCode != ui::vbKeyReturn) {
        // Keys that move down into the list are not typing. Any other key except Enter marks the
        // box, so the Change that key causes runs a search.
        m_typed = true;
    }
}

void frmSearch::txtSearchStr_KeyPress(int &keyAscii)
{
    // Enter is swallowed. When the list has a choice, the top visible row becomes current and is
    // picked through Select.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        if (cmdSelect->isEnabled()) {
            grdDispWindow->setRow(grdDispWindow->TopRow());
            cmdSelect_Click();
        }
    }
}

void frmSearch::txtSearchStr_Change()
{
    // Only a change from typing searches. Text set by the program, at load or from EnterCell,
    // passes here with the mark down.
    if (!m_typed) {
        return;
    }
    // The mark is cleared before the search, so a change caused during that search does not search
    // again.
    m_typed = false;
    Criteria = txtSearchStr->text();
    RunSearch();
}

void frmSearch::grdDispWindow_EnterCell()
{
    // The current row's column 1 goes into the search box; that is not typing, so no search runs.
    if (m_searching) {
        return;
    }
    ui::FlexGrid *grid = grdDispWindow.get();
    // Only data rows copy text. A fixed title row, or a list with only column 0, leaves the box
    // alone.
    if (grid->Row() >= grid->FixedRows() && grid->Cols() > 1) {
        txtSearchStr->setText(grid->TextMatrix(grid->Row(), 1));
    }
}

void frmSearch::grdDispWindow_DblClick()
{
    // A double-click chooses the current row, as Select does.
    chooseFromList();
}

void frmSearch::grdDispWindow_KeyPress(int &keyAscii)
{
    // Keys pressed in the list go to the shared pick-list handling.
    listKeyPress(keyAscii);
}

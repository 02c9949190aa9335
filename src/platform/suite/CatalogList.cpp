// The catalog lookup's own pick list: layout, live search and the choice.
#include "platform/suite/CatalogList.h"

#include "platform/ui/Guard.h"
#include "platform/ui/SearchList.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Corvane_Catalog {

namespace {
// The grid shows the fixed column, the code and the description.
constexpr int ListColumns = 3;
} // namespace

frmCatalogList::frmCatalogList()
    : ui::PickList(1)
{ }

// Stacks the hospital label, then a row with the "Search" caption and its box, then the grid with
// Select and Cancel added through addList. The text box and grid events are wired to this form's
// handlers at the end.
void frmCatalogList::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(lblHospital.bind(new QLabel(content)));

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), content));
    ui::TextBox *search = txtSearch.bind(new ui::TextBox(content));
    // Typed search text is kept in upper case by the box's key rule.
    search->setKeyRules(ui::KeyRule::UpperCase);
    searchRow->addWidget(search);
    layout->addLayout(searchRow);

    ui::FlexGrid *grid = grdList.bind(new ui::FlexGrid(content));
    addList(layout, grid, cmdSelect.bind(new QPushButton(QStringLiteral("&Select"), content)),
            cmdCancel.bind(new QPushButton(QStringLiteral("&Cancel"), content)));
    resize(520, 420);

    connect(search, &ui::TextBox::Change, this, ui::guarded(this, &frmCatalogList::txtSearch_Change));
    connect(search, &ui::TextBox::KeyDown, this, ui::guarded(this, &frmCatalogList::txtSearch_KeyDown));
    connect(search, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmCatalogList::txtSearch_KeyPress));
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &frmCatalogList::grdList_DblClick));
    connect(grid, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &frmCatalogList::grdList_KeyPress));
}

// Fills the captions and the starting search text, then runs the one search for that text.
void frmCatalogList::Form_Load()
{
    setWindowTitle(ListCaption);
    lblHospital->setText(Hospital);
    // The flag is up while the starting text is set, so a Change raised by setText does not search
    // as well; txtSearch_Change checks it.
    m_loading = true;
    txtSearch->setText(SearchText);
    m_loading = false;
    loadList();
}

void frmCatalogList::Form_Activate()
{
    txtSearch->setFocus();
}

// Runs Search on the trimmed box text and shows the rows in the grid, one fixed header row and one
// fixed column. The column count and widths are set after showRows has filled the grid.
void frmCatalogList::loadList()
{
    ui::WaitCursor wait;
    // With no Search function set, an empty recordset is shown.
    db::Recordset rows = Search ? Search(txtSearch->text().trimmed()) : db::Recordset();
    ui::FlexGrid *grid = grdList.get();
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    const bool found = showRows(rows);
    grid->setCols(ListColumns);
    grid->setColWidth(0, 200);
    grid->setColWidth(1, 1500);
    grid->setColWidth(2, 4500);
    // Row 1, column 1 is the first row under the fixed header, in the code column; it is made
    // current only when showRows reports that rows were shown.
    if (found) {
        grid->setCurrentCell(1, 1);
    }
}

// Each change of the typed text searches again, except while Form_Load sets the starting text.
void frmCatalogList::txtSearch_Change()
{
    if (!m_loading) {
        loadList();
    }
}

// The shift state is not used. The key code, the grid, its top row and whether Select is enabled
// go to downToList.
void frmCatalogList::txtSearch_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    ui::downToList(keyCode, *grdList, grdList->TopRow(), cmdSelect->isEnabled());
}

void frmCatalogList::txtSearch_KeyPress(int &keyAscii)
{
    listKeyPress(keyAscii);
}

// A double-click chooses the current row, as Select does.
void frmCatalogList::grdList_DblClick()
{
    chooseFromList();
}

void frmCatalogList::grdList_KeyPress(int &keyAscii)
{
    // The grid's character keys go to the same listKeyPress as the search box's.
    listKeyPress(keyAscii);
}

} // namespace Corvane_Catalog

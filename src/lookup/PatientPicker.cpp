// What the two patient pickers share: layout, keys and list display.
#include "lookup/PatientPicker.h"

#include "lookup/SearchListForm.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SearchList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Columns 0 to 5 of the list, in twips; later columns of a procedure are cut off.
const QList<int> ListColumnWidths {200, 1000, 2000, 2000, 2000, 1500};
} // namespace

PatientPicker::PatientPicker()
    : ui::PickList(1, ui::noPatientFound())
{ }

void PatientPicker::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    // The two heading labels hold the same text: the first lies behind the second as its shadow.
    auto *headings = new QGridLayout;
    // Both labels go into cell (0,0), so they overlap, and the one added later paints on top. The
    // shadow is padded 2 at left and top and the front label 2 at right and bottom. The grey copy
    // therefore shows two pixels right of and below the text.
    for (ui::Control<QLabel> *heading : {&lblCaption_0, &lblCaption_1}) {
        QLabel *label = heading->bind(new QLabel(QStringLiteral("Result Entry"), content));
        label->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
        const bool shadow = heading == &lblCaption_0;
        label->setContentsMargins(shadow ? 2 : 0, shadow ? 2 : 0, shadow ? 0 : 2, shadow ? 0 : 2);
        if (shadow) {
            label->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
        }
        headings->addWidget(label, 0, 0);
    }
    // Stretching the empty column 1 keeps column 0 at the width of its text, so the heading stays
    // at the left.
    headings->setColumnStretch(1, 1);
    layout->addLayout(headings);

    auto *searchRow = new QHBoxLayout;
    // Checked at start, so the first list holds current registrations only; currentOnly() then
    // sends "1".
    QCheckBox *current = chkCurrent.bind(new QCheckBox(QStringLiteral("Current Registration Only"), content));
    current->setChecked(true);
    searchRow->addWidget(current);
    searchRow->addStretch();
    // The search controls are added after the stretch, so they sit at the right end of the row and
    // the check box stays at the left.
    ui::TextBox *search = addSearchRow(searchRow, content, cmbSearch, txtSearch);

    auto *ownButtons = new QHBoxLayout;
    // The row is filled before Select and Close exist. The base addButtons adds nothing, so the
    // row stays empty unless a window overrides it.
    addButtons(content, ownButtons);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(content));
    QPushButton *select = cmdSelect.bind(new QPushButton(QStringLiteral("&Select"), content));
    QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content));
    addList(layout, grid, select, close,
            {.frameTitle = QStringLiteral("Patient List"), .belowList = searchRow, .beforeSelect = ownButtons});
    resize(640, 460);

    // Tab cycles through the search box, the list, Select, Close and back to the search kind.
    // Select and Close get no handler here.
    setTabOrder(search, grid);
    setTabOrder(grid, select);
    setTabOrder(select, close);
    setTabOrder(close, cmbSearch.peek());
    connect(search, &ui::TextBox::KeyPress, this, ui::guarded(this, &PatientPicker::txtSearch_KeyPress));
    connect(search, &ui::TextBox::KeyDown, this, ui::guarded(this, &PatientPicker::txtSearch_KeyDown));
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &PatientPicker::grdTable_DblClick));
    connect(grid, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &PatientPicker::grdTable_KeyPress));
    // clicked fires only on a user's click, not on setChecked, so the setChecked(true) above does
    // not trigger a load.
    connect(current, &QCheckBox::clicked, this, ui::guarded(this, &PatientPicker::chkCurrent_Click));
}

void PatientPicker::addButtons(QWidget *content, QHBoxLayout *row)
{
    Q_UNUSED(content)
    Q_UNUSED(row)
}

void PatientPicker::Form_Load()
{
    // The order of the items fixes the index searchKind() sends: "Last Name" is 0 and "Admission
    // #" is 1. Index 0 makes last name the default.
    cmbSearch->addItem(QStringLiteral("Last Name"));
    cmbSearch->addItem(QStringLiteral("Admission #"));
    cmbSearch->setListIndex(0);
}

void PatientPicker::Form_Activate()
{
    // Focus goes to the box only while it is visible.
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

QString PatientPicker::currentOnly()
{
    // For example, a checked box gives "1" and an unchecked one "0".
    return chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QString PatientPicker::searchKind()
{
    return QString::number(cmbSearch->listIndex());
}

QString PatientPicker::searchText()
{
    // Leading and trailing blanks are dropped before the text reaches the query.
    return txtSearch->text().trimmed();
}

void PatientPicker::showRows(db::Recordset &rows, const QStringList &titles)
{
    ui::FlexGrid *grid = grdTable.get();
    // One fixed row and one fixed column are set before PickList fills the grid, so the header row
    // and column 0 stay fixed.
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    ui::PickList::showRows(rows);
    // Forces exactly six columns, whatever the procedure returned. Each column then gets its width
    // in twips, e.g. 200 for column 0 and 1000 for column 1.
    grid->setCols(int(ListColumnWidths.size()));
    for (int column = 0; column < ListColumnWidths.size(); ++column) {
        grid->setColWidth(column, ListColumnWidths[column]);
    }
    // titles[0] heads column 1, because column 0 is the fixed column. The loop stops at the
    // shorter of the titles and the columns: with seven titles only the first five are used. With
    // no titles, the header row keeps what PickList wrote.
    for (int column = 1; column <= titles.size() && column < grid->Cols(); ++column) {
        grid->setTextMatrix(0, column, titles[column - 1]);
    }
}

void PatientPicker::txtSearch_KeyPress(int &keyAscii)
{
    // Enter is swallowed and reloads the list; any other key passes on unchanged.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        loadList();
    }
}

void PatientPicker::txtSearch_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    ui::downToList(keyCode, *grdTable, 1);
}

void PatientPicker::chkCurrent_Click()
{
    loadList();
}

void PatientPicker::grdTable_DblClick()
{
    chooseFromList();
}

void PatientPicker::grdTable_KeyPress(int &keyAscii)
{
    listKeyPress(keyAscii);
}

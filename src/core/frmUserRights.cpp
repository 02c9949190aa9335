// User rights administration: find an employee, mark the access items the employee holds, save.
#include "core/frmUserRights.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "core/UserRightsStore.h"
#include "core/frmProgSettings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/SearchList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The sign-in department code of nuclear medicine, whose employees the search lists.
const QString DepartmentCode = QStringLiteral("5");
// Blanks between an item's description and its id, so the id stays out of sight in the list.
constexpr int IdPadding = 120;
// Each list item's access id is kept under this role; LoadSavedRights and markedRights read it
// there instead of taking it apart from the padded text.
constexpr int IdRole = Qt::UserRole;

} // namespace

frmUserRights::frmUserRights()
{
    resetOnUnload(m_pickedCode);
    // Key preview lets Form_KeyDown see F12 wherever the focus is.
    setKeyPreview(true);
}

void frmUserRights::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("User Rights"));
    auto *layout = new QVBoxLayout(content);

    QLabel *heading = Label1.bind(new QLabel(QStringLiteral("Add/ Edit User Rights "), content));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 4);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    QGroupBox *search = Frame1.bind(new QGroupBox(QStringLiteral("1. Search User"), content));
    auto *searchLayout = new QGridLayout(search);
    ui::TextBox *code = txtEmployeeID.bind(new ui::TextBox(search));
    // The employee code is limited to the width of the EmployeeID column.
    code->setMaxLength(ColumnWidths::EmployeeID.width);
    QPushButton *find = cmdSearch.bind(new QPushButton(QStringLiteral("..."), search));
    ui::TextBox *name = txtEmployee.bind(new ui::TextBox(search));
    // The name box only shows the pick: it is read-only and cannot be tabbed into.
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    searchLayout->addWidget(code, 0, 0);
    searchLayout->addWidget(find, 0, 1);
    searchLayout->addWidget(name, 1, 0, 1, 2);
    layout->addWidget(search);

    QGroupBox *users = fmeUsers.bind(new QGroupBox(content));
    auto *usersLayout = new QVBoxLayout(users);
    ui::FlexGrid *grid = grdUsers.bind(new ui::FlexGrid(users));
    usersLayout->addWidget(grid);
    // The employee list stays hidden until a search; a pick hides it again.
    users->hide();
    layout->addWidget(users, 1);

    QGroupBox *rights = Frame2.bind(new QGroupBox(QStringLiteral("2. Select User Rights"), content));
    auto *rightsLayout = new QVBoxLayout(rights);
    QListWidget *list = lstRights.bind(new QListWidget(rights));
    // In MultiSelection mode each click toggles an item, so the selection is exactly the set of
    // marked rights.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    // A fixed-pitch font keeps the descriptions lined up; with no horizontal scroll bar and no
    // eliding, the padded ids stay off to the right.
    list->setFont(QFont(QStringLiteral("Courier New")));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    rightsLayout->addWidget(list);
    QCheckBox *all = chkSelectAll.bind(new QCheckBox(QStringLiteral("Select &All"), rights));
    rightsLayout->addWidget(all);
    layout->addWidget(rights, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *save = cmdSave.bind(new QPushButton(QStringLiteral("&Save"), content));
    QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content));
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(find, &QPushButton::clicked, this, ui::guarded(this, &frmUserRights::cmdSearch_Click));
    connect(code, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmUserRights::txtEmployeeID_KeyPress));
    connect(code, &ui::TextBox::KeyDown, this, ui::guarded(this, &frmUserRights::txtEmployeeID_KeyDown));
    connect(code, &QLineEdit::textEdited, this, ui::guarded(this, &frmUserRights::employeeCodeEdited));
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &frmUserRights::grdUsers_DblClick));
    connect(grid, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &frmUserRights::grdUsers_KeyPress));
    connect(all, &QCheckBox::clicked, this, ui::guarded(this, &frmUserRights::chkSelectAll_Click));
    connect(save, &QPushButton::clicked, this, ui::guarded(this, &frmUserRights::cmdSave_Click));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmUserRights::cmdClose_Click));
    // Tab order follows the numbered steps: code, search, employee list, rights, Select All, Save,
    // Close.
    setTabOrder(code, find);
    setTabOrder(find, grid);
    setTabOrder(grid, list);
    setTabOrder(list, all);
    setTabOrder(all, save);
    setTabOrder(save, close);
}

void frmUserRights::Form_Load()
{
    // Access items are loaded once per load; the rights box and Save stay off until an employee is
    // picked.
    LoadAccessItems();
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::LoadAccessItems()
{
    lstRights->clear();
    for (const UserRightsStore::AccessItem &access : UserRightsStore(*gConnection).activeItems()) {
        // Item text is the description, 120 blanks, then the id, for example "X-Ray" + blanks +
        // "12".
        auto *item = new QListWidgetItem(access.description + QString(IdPadding, QLatin1Char(' ')) + access.id,
                                         lstRights.get());
        // The id is kept beside the text, so ids of any length read back whole.
        item->setData(IdRole, access.id);
    }
}

void frmUserRights::cmdSearch_Click()
{
    // The employee box is shown first, then filled, then opened to input.
    fmeUsers->show();
    SearchUsers();
    fmeUsers->setEnabled(true);
}

void frmUserRights::SearchUsers()
{
    // The search returns only employees of department "5", matched against the code text as typed.
    db::Recordset users = UserRightsStore(*gConnection).SearchUsers(DepartmentCode, txtEmployeeID->text());
    SetUsersGridHeader();
    if (ui::showSearchRows(*grdUsers, users, QStringLiteral("No employee found."))) {
        // When rows are found, the cursor lands on the first data row in column 1, the code that
        // grdUsers_DblClick reads.
        grdUsers->setCurrentCell(1, 1);
        // The clerk goes on with the keyboard: arrows choose, Enter picks.
        grdUsers->setFocus();
    }
    users.Close();
}

void frmUserRights::SetUsersGridHeader()
{
    ui::FlexGrid *grid = grdUsers.get();
    grid->Clear();
    // The format string gives four headed columns: a blank one, code, name and position; a pick
    // reads the code from column 1 and the name from column 2.
    grid->setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
    const int widths[] = {80, 1100, 3000, 2000};
    for (int col = 0; col < 4; ++col) {
        grid->setColWidth(col, widths[col]);
    }
}

void frmUserRights::txtEmployeeID_KeyPress(int &keyAscii)
{
    // Enter in the code box searches, just as the "..." button does.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        cmdSearch_Click();
    }
}

void frmUserRights::txtEmployeeID_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyF12) {
        keyCode = 0;
        showProgramSettings();
    }
}

void frmUserRights::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyF12) {
        keyCode = 0;
        showProgramSettings();
    }
}

void frmUserRights::showProgramSettings()
{
    // The window hides while the modal settings run, then unloads, so it is not shown again with
    // an access list that may now be out of date.
    hide();
    ui::showModal(ui::DefaultInstance<frmProgSettings>());
    unload();
}

void frmUserRights::employeeCodeEdited()
{
    // With no pick, editing the code changes only the search text.
    if (m_pickedCode.isEmpty()) {
        return;
    }
    // Dropping the pick also unmarks everything and turns off the rights box and Save, so nothing
    // can be saved for the employee picked before.
    m_pickedCode.clear();
    txtEmployee->clear();
    setAllMarks(false);
    chkSelectAll->setChecked(false);
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::grdUsers_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        // Enter in the list picks the current row, as a double-click does.
        grdUsers_DblClick();
    }
}

void frmUserRights::grdUsers_DblClick()
{
    ui::FlexGrid *grid = grdUsers.get();
    // An empty list, or one with fewer than 3 columns, has no code and name to read.
    if (grid->Rows() <= grid->FixedRows() || grid->Cols() < 3) {
        return;
    }
    // The code is kept untrimmed, as the grid shows it, and that is the form in which m_pickedCode
    // later reaches the save.
    const QString code = grid->TextMatrix(grid->Row(), 1);
    if (code.trimmed().isEmpty()) {
        return; // a line without an employee picks nobody
    }
    txtEmployeeID->setText(code);
    txtEmployee->setText(grid->TextMatrix(grid->Row(), 2));
    m_pickedCode = code;
    // Only the picked employee's rights are marked, never those of an earlier pick.
    setAllMarks(false);
    chkSelectAll->setChecked(false);
    // Starting from no marks, only the rights saved for this employee get marked.
    LoadSavedRights();
    fmeUsers->hide();
    Frame2->setEnabled(true);
    cmdSave->setEnabled(true);

    QListWidget *list = lstRights.get();
    list->setFocus();
    // NoUpdate sets a current row for the keyboard without toggling item 0's mark.
    if (list->currentRow() < 0 && list->count() > 0) {
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

void frmUserRights::LoadSavedRights()
{
    QListWidget *list = lstRights.get();
    // Each saved id marks the first item carrying that id; an id that is not among the loaded
    // active items marks nothing, and markedRights will not return it.
    for (const QString &id : UserRightsStore(*gConnection).savedRights(m_pickedCode)) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(IdRole).toString() == id) {
                list->item(row)->setSelected(true);
                break;
            }
        }
    }
}

void frmUserRights::chkSelectAll_Click()
{
    // Unchecking clears every mark, including the ones loaded from the saved rights.
    setAllMarks(chkSelectAll->isChecked());
}

void frmUserRights::setAllMarks(bool marked)
{
    QListWidget *list = lstRights.get();
    for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setSelected(marked);
    }
}

QStringList frmUserRights::markedRights()
{
    QStringList ids;
    QListWidget *list = lstRights.get();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected()) {
            // The id comes from the item's data, never from its text.
            ids.append(list->item(row)->data(IdRole).toString());
        }
    }
    return ids;
}

void frmUserRights::cmdSave_Click()
{
    if (m_pickedCode.trimmed().isEmpty()) {
        return; // Save is enabled only once an employee is picked
    }
    // The rights and their audit entry are written together or not at all.
    UserRightsStore(*gConnection).save(m_pickedCode, markedRights(), gEmployeeCode);
    ui::message(QStringLiteral("User Rights Updated"), ui::Buttons::OK, ui::Icon::Information,
                QStringLiteral("Message"));
    // After a save the window closes.
    unload();
}

void frmUserRights::cmdClose_Click()
{
    unload();
}

// Maintenance of the access items that user rights are made of: code, description and status.
#include "core/frmProgSettings.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "core/ProgramSettings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SearchList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void frmProgSettings::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("RADIOLOGY: Access Settings"));
    auto *layout = new QVBoxLayout(content);

    QLabel *heading = Label1.bind(new QLabel(QStringLiteral("Add/Edit Program Access Settings"), content));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 4);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral(" Search Text : "), content));
    ui::TextBox *searchText = txtSearchText.bind(new ui::TextBox(content));
    // The search text and the description share the access item description's column width as
    // their limit, so neither box can hold more than that column stores.
    searchText->setMaxLength(ColumnWidths::AccessItemDescription.width);
    searchRow->addWidget(searchText, 1);
    QPushButton *search = cmdSearch.bind(new QPushButton(QStringLiteral("..."), content));
    searchRow->addWidget(search);
    layout->addLayout(searchRow);

    ui::FlexGrid *grid = grdAccess.bind(new ui::FlexGrid(content));
    layout->addWidget(grid, 1);

    QGroupBox *properties = fmeProperties.bind(new QGroupBox(content));
    auto *propertiesLayout = new QGridLayout(properties);
    propertiesLayout->addWidget(new QLabel(QStringLiteral(" Code : "), properties), 0, 0);
    ui::TextBox *code = txtCode.bind(new ui::TextBox(properties));
    // Code cannot be edited or tabbed into: it shows either the code of the grid row picked last
    // or "(NEW)", and Save sends that text exactly as it is shown.
    code->setReadOnly(true);
    code->setFocusPolicy(Qt::NoFocus);
    propertiesLayout->addWidget(code, 0, 1);
    propertiesLayout->addWidget(new QLabel(QStringLiteral(" Description :"), properties), 1, 0);
    ui::TextBox *description = txtDescription.bind(new ui::TextBox(properties));
    description->setMaxLength(ColumnWidths::AccessItemDescription.width);
    propertiesLayout->addWidget(description, 1, 1);
    propertiesLayout->addWidget(new QLabel(QStringLiteral(" Status : "), properties), 2, 0);
    QCheckBox *status = chkStatus.bind(new QCheckBox(QStringLiteral("&Active"), properties));
    propertiesLayout->addWidget(status, 2, 1);
    layout->addWidget(properties);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *add = cmdAdd.bind(new QPushButton(QStringLiteral("A&dd"), content));
    QPushButton *edit = cmdEdit.bind(new QPushButton(QStringLiteral("&Edit"), content));
    QPushButton *save = cmdSave.bind(new QPushButton(QStringLiteral("&Save"), content));
    QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content));
    // The buttons go in as Add, Edit, Save, Close, pushed to the right by the stretch in front of
    // them.
    for (QPushButton *button : {add, edit, save, close}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(search, &QPushButton::clicked, this, ui::guarded(this, &frmProgSettings::cmdSearch_Click));
    connect(searchText, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmProgSettings::txtSearchText_KeyPress));
    connect(grid, &ui::FlexGrid::Click, this, ui::guarded(this, &frmProgSettings::grdAccess_Click));
    connect(grid, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &frmProgSettings::grdAccess_KeyPress));
    connect(add, &QPushButton::clicked, this, ui::guarded(this, &frmProgSettings::cmdAdd_Click));
    connect(edit, &QPushButton::clicked, this, ui::guarded(this, &frmProgSettings::cmdEdit_Click));
    connect(save, &QPushButton::clicked, this, ui::guarded(this, &frmProgSettings::cmdSave_Click));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmProgSettings::cmdClose_Click));
}

void frmProgSettings::Form_Load()
{
    // The list is filled with whatever the search box holds, which is empty at load; Save and the
    // properties box stay off until Add or Edit turns them on.
    SearchAccessItems();
    cmdSave->setEnabled(false);
    fmeProperties->setEnabled(false);
}

void frmProgSettings::SearchAccessItems()
{
    // The search takes the box's text as typed, untrimmed.
    db::Recordset items = ProgramSettings(*gConnection).search(txtSearchText->text());
    // A search that finds nothing empties the list: no earlier search's item stays to be edited.
    SetAccessGridHeader();
    ui::showSearchRows(*grdAccess, items, QStringLiteral("No access item found."));
    // The rows are already in the grid, so the recordset is closed here.
    items.Close();
}

void frmProgSettings::SetAccessGridHeader()
{
    ui::FlexGrid *grid = grdAccess.get();
    grid->Clear();
    // Column 0 is a narrow leading column; grdAccess_Click reads the code, description and status
    // from columns 1, 2 and 3.
    const int widths[] = {200, 1000, 2800, 1000};
    grid->setCols(4);
    for (int col = 0; col < 4; ++col) {
        grid->setColWidth(col, widths[col]);
    }
}

void frmProgSettings::cmdSearch_Click()
{
    SearchAccessItems();
}

void frmProgSettings::txtSearchText_KeyPress(int &keyAscii)
{
    // Enter runs the search, and setting the key to 0 keeps the box from receiving it.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        SearchAccessItems();
    }
}

void frmProgSettings::grdAccess_Click()
{
    ui::FlexGrid *grid = grdAccess.get();
    // With only the fixed header rows (say, after a search that found nothing) or fewer than 4
    // columns there is no item to copy, so the fields keep what they hold.
    if (grid->Rows() <= grid->FixedRows() || grid->Cols() < 4) {
        return;
    }
    const int row = grid->Row();
    // The code and the status are trimmed before use; the description is kept as the grid shows
    // it. The box is checked only for a status of "A", so any other text, blank included, shows as
    // inactive.
    txtCode->setText(grid->TextMatrix(row, 1).trimmed());
    txtDescription->setText(grid->TextMatrix(row, 2));
    chkStatus->setChecked(grid->TextMatrix(row, 3).trimmed() == QLatin1String("A"));
}

void frmProgSettings::grdAccess_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        // Enter in the grid does the same as a click on the current row.
        grdAccess_Click();
    }
}

void frmProgSettings::ClearFields()
{
    txtCode->clear();
    txtDescription->clear();
    // Fields are cleared with Active checked, so a new item starts out active.
    chkStatus->setChecked(true);
}

void frmProgSettings::setEditing(bool editing)
{
    // While editing, Add and Edit are off and Save is on; once a save is done it is the other way
    // round.
    cmdEdit->setEnabled(!editing);
    cmdAdd->setEnabled(!editing);
    cmdSave->setEnabled(editing);
}

void frmProgSettings::cmdAdd_Click()
{
    ClearFields();
    fmeProperties->setEnabled(true);
    setEditing(true);
    // "(NEW)" is written after ClearFields, which would otherwise wipe it; Save passes it on as
    // the code of the new item.
    txtCode->setText(QStringLiteral("(NEW)"));
    txtDescription->setFocus();
}

void frmProgSettings::cmdEdit_Click()
{
    // Edit works on the fields as the last grid pick left them.
    fmeProperties->setEnabled(true);
    setEditing(true);
    txtDescription->setFocus();
}

void frmProgSettings::cmdSave_Click()
{
    ProgramSettings(*gConnection).save(txtCode->text(), txtDescription->text(), chkStatus->isChecked());
    ui::message(QStringLiteral("Record Successfully Added"), ui::Buttons::OK, ui::Icon::Information);
    // The list is searched again with the current search text so the saved item shows as it is now
    // stored; after that the form leaves the editing state.
    SearchAccessItems();
    setEditing(false);
}

void frmProgSettings::cmdClose_Click()
{
    unload();
}

// The package maintenance window.
#include "catalogue/frmNuclearChargesBuildFile.h"

#include "catalogue/PackageHeaders.h"
#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "core/GridHeaders.h"
#include "core/TextHelpers.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

// Default construction; setupUi creates and binds the controls, and m_firstLoad stays false until
// Form_Load raises it.
frmNuclearChargesBuildFile::frmNuclearChargesBuildFile() = default;

void frmNuclearChargesBuildFile::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Form1"));

    auto *top = new QHBoxLayout;
    // lblMode shows the mode: "( VIEW )" here, changed to ADD or EDIT by those buttons and back by
    // Save and Cancel.
    QLabel *mode = lblMode.bind(new QLabel(QStringLiteral("( VIEW )"), content));
    mode->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    top->addWidget(mode);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Record No."), content));
    top->addWidget(lblRecordNum.bind(new QLabel(QStringLiteral("1  out of 12"), content)));

    auto *searchRow = new QHBoxLayout;
    auto *searchLabel = new QLabel(QStringLiteral("&Search"), content);
    ui::TextBox *search = txtSearch.bind(new ui::TextBox(content));
    // The search box accepts as many characters as a description column holds.
    search->setMaxLength(ColumnWidths::PackageDescription.width);
    searchLabel->setBuddy(search);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search, 1);

    ui::FlexGrid *grid = Grid1.bind(new ui::FlexGrid(content));
    // The grid starts with two rows (title plus one empty row) and four columns, until
    // LoadPackageList binds the recordset.
    grid->setRows(2);
    grid->setCols(4);

    QGroupBox *frame = frameBussClass.bind(new QGroupBox(QStringLiteral("Information"), content));
    // The field frame is disabled while viewing; Add and Edit enable it and returnToViewing
    // disables it again.
    frame->setEnabled(false);
    auto *fields = new QGridLayout(frame);
    ui::TextBox *code = txtPackageID.bind(new ui::TextBox(frame));
    code->setMaxLength(ColumnWidths::PackageCode.width);
    ui::TextBox *description = txtPackage.bind(new ui::TextBox(frame));
    description->setMaxLength(ColumnWidths::PackageDescription.width);
    fields->addWidget(new QLabel(QStringLiteral("ID"), frame), 0, 0);
    fields->addWidget(code, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Description"), frame), 1, 0);
    fields->addWidget(description, 1, 1);
    fields->addWidget(chkActive.bind(new QCheckBox(QStringLiteral("Active"), frame)), 2, 1);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    // Each caption's "&" marks its keyboard accelerator. Only Add, Edit, Save, Cancel and Exit get
    // click handlers below.
    const std::pair<ui::Control<QPushButton> *, const char *> captions[]
        = {{&cmdRefresh, "Re&fresh"}, {&cmdAdd, "&Add"},           {&cmdEdit, "&Edit"}, {&cmdSave, "&Save"},
           {&cmdCancel, "Can&cel"},   {&cmdDetails, "Add &Items"}, {&cmdExit, "E&xit"}};
    for (const auto &[control, caption] : captions) {
        buttons->addWidget(control->bind(new QPushButton(QString::fromLatin1(caption), content)));
    }

    auto *layout = new QVBoxLayout(content);
    layout->addLayout(top);
    layout->addLayout(searchRow);
    layout->addWidget(grid, 1);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(560, 520);

    // The filter lets eventFilter see the code box's focus-in, which selects its text.
    code->installEventFilter(this);
    connect(grid, &ui::FlexGrid::Click, this, ui::guarded(this, &frmNuclearChargesBuildFile::Grid1_Click));
    connect(cmdAdd.get(), &QPushButton::clicked, this, ui::guarded(this, &frmNuclearChargesBuildFile::cmdAdd_Click));
    connect(cmdEdit.get(), &QPushButton::clicked, this, ui::guarded(this, &frmNuclearChargesBuildFile::cmdEdit_Click));
    connect(cmdSave.get(), &QPushButton::clicked, this, ui::guarded(this, &frmNuclearChargesBuildFile::cmdSave_Click));
    connect(cmdCancel.get(), &QPushButton::clicked, this,
            ui::guarded(this, &frmNuclearChargesBuildFile::cmdCancel_Click));
    connect(cmdExit.get(), &QPushButton::clicked, this, ui::guarded(this, &frmNuclearChargesBuildFile::cmdExit_Click));
}

void frmNuclearChargesBuildFile::Form_Load()
{
    m_firstLoad = true;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred horizontally on the primary screen, 150 twips (converted by ui::toPixels) below its
    // top edge.
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + ui::toPixels(150));
    // Save and Cancel start disabled; only Add and Edit enable them.
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
}

void frmNuclearChargesBuildFile::Form_Activate()
{
    // The list is reloaded on every activation, not just once at load.
    LoadPackageList();
}

PackageHeaders frmNuclearChargesBuildFile::headers() const
{
    // Builds a new PackageHeaders over the global connection on each call; nothing is cached here.
    return PackageHeaders(*gConnection);
}

bool frmNuclearChargesBuildFile::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus-in on the code box is handled; the event still passes to the base filter, so
    // focus moves as usual.
    if (event->type() == QEvent::FocusIn && watched == txtPackageID.peek()) {
        ui::runHandler(this, [this] { txtPackageID_GotFocus(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void frmNuclearChargesBuildFile::selectRow(int row)
{
    ui::FlexGrid *grid = Grid1.get();
    // Makes the row current at column 0, then extends the selection to the last column.
    grid->setCurrentCell(row, 0);
    grid->setColSel(grid->Cols() - 1);
}

void frmNuclearChargesBuildFile::LoadPackageList()
{
    db::Recordset rows = headers().list();
    // With no packages the grid keeps what it showed and the record label is not updated.
    // m_firstLoad also stays set, so the first later load that finds rows still selects row 1.
    if (rows.RecordCount() == 0) {
        ui::message(QStringLiteral("No Records Yet. Click ADD to insert records."), ui::Buttons::OK,
                    ui::Icon::Information, QStringLiteral("Notification"));
        cmdEdit->setEnabled(false);
        return;
    }
    ui::FlexGrid *grid = Grid1.get();
    grid->setDataSource(rows);
    // Column 0 is hidden by a zero width; columns 1 to 3 are code, description and status.
    SetGridHeader(*grid, 4, QStringLiteral("Code?Description?Status?"));
    SetGridAlignment(*grid, QStringLiteral("<|<|<"));
    const int widths[] = {0, 700, 4000, 700};
    for (int column = 0; column < 4; ++column) {
        grid->setColWidth(column, widths[column]);
    }
    // Only the first load that has rows selects row 1; later loads, such as the one after Save,
    // keep the grid's current row.
    if (m_firstLoad) {
        if (grid->Rows() > 1) {
            selectRow(1);
        }
        m_firstLoad = false;
    }
    // Row 0 is the title row, so the count is Rows() - 1: twelve packages give 13 rows, and the
    // first load shows "[1]  out of  [12]".
    lblRecordNum->setText(
        QStringLiteral("[%1]  out of  [%2]").arg(VarToText(Value(grid->Row())), VarToText(Value(grid->Rows() - 1))));
}

void frmNuclearChargesBuildFile::ShowPackageDetails()
{
    // The package is looked up by the trimmed code in column 1 of the current row; an unknown code
    // leaves the fields as they are.
    const std::optional<PackageHeader> package = headers().find(Grid1->TextMatrix(Grid1->Row(), 1).trimmed());
    if (!package) {
        return;
    }
    txtPackageID->setText(package->code);
    txtPackage->setText(package->description);
    chkActive->setChecked(package->active);
}

void frmNuclearChargesBuildFile::Grid1_Click()
{
    // Row 0 is the title row, so clicking it shows nothing.
    if (Grid1->Row() >= 1) {
        ShowPackageDetails();
    }
}

void frmNuclearChargesBuildFile::txtPackageID_GotFocus()
{
    SelectAllText(*txtPackageID);
}

void frmNuclearChargesBuildFile::cmdAdd_Click()
{
    txtSearch->setEnabled(false);
    Grid1->setEnabled(false);
    frameBussClass->setEnabled(true);
    txtPackageID->setEnabled(true);
    txtPackage->setEnabled(true);
    cmdRefresh->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    lblMode->setText(QStringLiteral("( ADD ) "));
    lblRecordNum->setText(QStringLiteral("NEW"));
    // Focus comes before the clear, so the focus-in selects the old text and then the box is
    // emptied.
    txtPackageID->setFocus();
    txtPackageID->clear();
    txtPackage->clear();
    chkActive->setChecked(false);
}

void frmNuclearChargesBuildFile::cmdEdit_Click()
{
    // Edit needs a package row; the fields show whichever package was last clicked. The code box
    // is locked so the code cannot change.
    if (Grid1->Row() < 1) {
        return;
    }
    txtSearch->setEnabled(false);
    Grid1->setEnabled(false);
    frameBussClass->setEnabled(true);
    txtPackageID->setEnabled(false);
    cmdRefresh->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    lblMode->setText(QStringLiteral("( EDIT )"));
    txtPackage->setFocus();
}

void frmNuclearChargesBuildFile::returnToViewing()
{
    frameBussClass->setEnabled(false);
    // Re-enables the code box that Edit locked; the disabled frame still blocks typing until Add
    // or Edit.
    txtPackageID->setEnabled(true);
    cmdRefresh->setEnabled(true);
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    txtSearch->setEnabled(true);
    Grid1->setEnabled(true);
    // Only the search box is cleared. The code box keeps its text, which cmdSave_Click reads to
    // find the saved row.
    txtSearch->clear();
}

void frmNuclearChargesBuildFile::cmdSave_Click()
{
    // Answering No leaves the window in Add or Edit mode with the fields as typed.
    if (ui::message(QStringLiteral("Are you sure?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Message"))
        == ui::Answer::No) {
        return;
    }
    try {
        // A partly checked box counts as active, because only Unchecked saves false.
        headers().save(txtPackageID->text(), txtPackage->text(), chkActive->checkState() != Qt::Unchecked);
    } catch (const std::exception &) {
        ui::message(QStringLiteral("An error has occured while appending the nuclear charges record. Please click "
                                   "on SAVE again."),
                    ui::Buttons::OK, ui::Icon::None, QStringLiteral("Notification"));
        // The mode stays unchanged, so Save can be clicked again with the same fields.
        return;
    }
    ui::message(QStringLiteral("Data was saved."), ui::Buttons::OK, ui::Icon::None, QStringLiteral("Notification"));
    lblMode->setText(QStringLiteral("( VIEW )"));
    // The package is saved: a list that cannot be read again now is left as it was.
    try {
        LoadPackageList();
    } catch (const std::exception &) { }
    returnToViewing();
    ui::FlexGrid *grid = Grid1.get();
    // Codes are compared trimmed and upper-cased in column 1; the first match is selected and
    // scrolled to the top. With no match the grid keeps its row.
    const QString saved = TrimUpper(txtPackageID->text());
    for (int row = 1; row < grid->Rows(); ++row) {
        if (TrimUpper(grid->TextMatrix(row, 1)) == saved) {
            selectRow(row);
            grid->setTopRow(row);
            break;
        }
    }
    txtSearch->setFocus();
}

void frmNuclearChargesBuildFile::cmdCancel_Click()
{
    // Reloading and returning to viewing discard the typed fields; row 1 is then selected,
    // whichever row was current before.
    LoadPackageList();
    returnToViewing();
    selectRow(1);
    lblMode->setText(QStringLiteral("( VIEW)"));
    txtSearch->setFocus();
}

void frmNuclearChargesBuildFile::cmdExit_Click()
{
    unload();
}

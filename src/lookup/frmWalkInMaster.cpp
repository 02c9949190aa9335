// Walk-in master file window.
#include "lookup/frmWalkInMaster.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "lookup/WalkInAddress.h"
#include "lookup/WalkInMasterFile.h"
#include "lookup/WalkInRegistry.h"
#include "lookup/WalkInWidgets.h"
#include "lookup/frmAddWalkIn.h"
#include "platform/clock/Clock.h"
#include "platform/db/Connection.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/SearchList.h"
#include "platform/value/Format.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The list's titles, one per column when split at '|': column 0 is blank, then 13 named columns,
// from HospNum at 1 to Province at 13.
const QString GridFormat
    = QStringLiteral(" | HospNum | LastName | FirstName | MiddleName | CivilStatusID | CivilStatus "
                     "| Sex | BirthDate | Age | Housestreet | Barangay | Town | Province ");
// One width for each title, 14 in all. CivilStatusID at column 5 gets 0, which hides the status
// number while the CivilStatus text shows beside it.
const int GridWidths[] = {100, 1000, 1100, 1100, 1100, 0, 1000, 800, 1200, 700, 1200, 1200, 1200, 1200};

// Columns of the list, by position.
enum Column {
    // Positions are counted as in GridFormat from the blank column 0. The status text, town and
    // province columns are shown but never read back by Edit.
    HospNumColumn = 1,
    LastNameColumn = 2,
    FirstNameColumn = 3,
    MiddleNameColumn = 4,
    CivilStatusIDColumn = 5,
    SexColumn = 7,
    BirthDateColumn = 8,
    AgeColumn = 9,
    HouseStreetColumn = 10,
    BarangayColumn = 11,
    ZipCodeColumn = 14,
};

// The list's order is the status number, so index 3 is Widow/er. cmdEdit_Click and patientEntries
// move between the two by index.
const QStringList CivilStatuses {QStringLiteral("Child"),    QStringLiteral("Single"),    QStringLiteral("Married"),
                                 QStringLiteral("Widow/er"), QStringLiteral("Separated"), QStringLiteral("Divorced")};
// Female is index 1 of the sex box; Male is 0.
constexpr int Female = 1;

} // namespace

frmWalkInMaster::frmWalkInMaster()
{
    setWindowTitle(QStringLiteral("Walk-In Master File"));
}

void frmWalkInMaster::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Walk-In Master File"));
    auto *layout = new QVBoxLayout(content);
    // A title strip sits over two tabs: one for searching the walk-ins and one for editing a
    // single entry.
    layout->addWidget(titleStrip(QStringLiteral("Walk-In Master File"), content));

    ui::TabControl *tabs = ssWalkIn.bind(new ui::TabControl(content));
    // Each tab title is padded with five trailing spaces.
    const QString gap(5, QLatin1Char(' '));
    QWidget *firstBox = setupSearchTab(tabs->addTab(QStringLiteral("&Search Entry") + gap));
    setupEditTab(tabs->addTab(QStringLiteral("&Edit Entry") + gap));
    layout->addWidget(tabs);
    // The search tab shows first, and its text box, returned by setupSearchTab, takes focus.
    tabs->setTab(0);
    firstBox->setFocus();
}

QWidget *frmWalkInMaster::setupSearchTab(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *search = new QHBoxLayout();
    search->addWidget(new QLabel(QStringLiteral("Search by"), page));
    ui::ComboBox *searchBy = cmbSearchBy.bind(new ui::ComboBox(page));
    // The two kinds are read by index: searchKind treats index 1 as by hospital number and
    // anything else as by last name.
    searchBy->addItems({QStringLiteral("LastName"), QStringLiteral("HospNum")});
    search->addWidget(searchBy);
    ui::TextBox *searchText = txtSearch.bind(new ui::TextBox(page));
    searchText->setKeyRules(ui::KeyRule::UpperCase);
    searchText->setMaxLength(ColumnWidths::NameSearch);
    search->addWidget(searchText, 1);
    layout->addLayout(search);

    auto *frame = new QGroupBox(QStringLiteral("Search List"), page);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grdTable.bind(new ui::FlexGrid(frame)));
    layout->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    QPushButton *edit = cmdEdit.bind(new QPushButton(QStringLiteral("&Edit"), page));
    QPushButton *add = cmdAdd.bind(new QPushButton(QStringLiteral("&Add Walk-In"), page));
    QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Close"), page));
    buttons->addWidget(edit);
    buttons->addWidget(add);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Close reads no entry: it acts with a birth date typed that does not exist.
    ui::setCommitsCellEditor(close, false);

    // A search runs only when Enter is pressed, not as the user types; Down moves into the list.
    connect(searchText, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmWalkInMaster::txtSearch_KeyPress));
    connect(searchText, &ui::TextBox::KeyDown, this, ui::guarded(this, &frmWalkInMaster::txtSearch_KeyDown));
    connect(edit, &QPushButton::clicked, this, ui::guarded(this, &frmWalkInMaster::cmdEdit_Click));
    connect(add, &QPushButton::clicked, this, ui::guarded(this, &frmWalkInMaster::cmdAdd_Click));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmWalkInMaster::cmdClose_Click));
    return searchText;
}

void frmWalkInMaster::setupEditTab(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // Each box takes no more than its column's width.
    auto textBox = [](ui::Control<ui::TextBox> &control, QWidget *parent, const ColumnWidth &column) {
        ui::TextBox *box = control.bind(new ui::TextBox(parent));
        box->setKeyRules(ui::KeyRule::Backquote);
        box->setMaxLength(column.width);
        return box;
    };

    auto *name = new QGroupBox(QStringLiteral("Name"), page);
    auto *nameGrid = new QGridLayout(name);
    nameGrid->addWidget(new QLabel(QStringLiteral("Hospital #"), name), 0, 0);
    ui::TextBox *hospNum = txtHospNum.bind(new ui::TextBox(name));
    // The hospital number cannot be typed or focused. Edit fills it, and it names the record a
    // save updates.
    hospNum->setReadOnly(true);
    hospNum->setFocusPolicy(Qt::NoFocus);
    nameGrid->addWidget(hospNum, 0, 1);
    // Each name box under its label, as the registration window has them.
    const struct
    {
        const char *label;
        ui::Control<ui::TextBox> &box;
        const ColumnWidth &column;
    } names[] = {{"Last Name", txtLastName, ColumnWidths::CashPatientLastName},
                 {"First Name", txtFirstName, ColumnWidths::CashPatientFirstName},
                 {"Middle Name", txtMiddleName, ColumnWidths::CashPatientMiddleName}};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromLatin1(names[i].label), name);
        ui::TextBox *box = textBox(names[i].box, name, names[i].column);
        label->setBuddy(box);
        // Each label takes an odd grid row and its box the even row below, both spanning two
        // columns. Last Name uses rows 1 and 2, First Name 3 and 4, Middle Name 5 and 6.
        nameGrid->addWidget(label, 1 + 2 * i, 0, 1, 2);
        nameGrid->addWidget(box, 2 + 2 * i, 0, 1, 2);
    }
    layout->addWidget(name);

    auto *personal = new QGroupBox(QStringLiteral("Personal Information"), page);
    auto *personalGrid = new QGridLayout(personal);
    personalGrid->addWidget(new QLabel(QStringLiteral("Birth Date:"), personal), 0, 0);
    ui::DatePicker *birthDate = dtpBirthDate.bind(new ui::DatePicker(personal));
    // A patient without a birth date on record shows none, rather than today's.
    birthDate->setAllowUnset(true);
    // The picker starts with no date, so the tab shows none until Edit fills it.
    birthDate->clearValue();
    personalGrid->addWidget(birthDate, 0, 1);
    personalGrid->addWidget(new QLabel(QStringLiteral("Age"), personal), 0, 2);
    ui::TextBox *age = txtAge.bind(new ui::TextBox(personal));
    age->setMaxLength(ColumnWidths::CashPatientAge.width);
    personalGrid->addWidget(age, 0, 3);
    personalGrid->addWidget(new QLabel(QStringLiteral("Sex:"), personal), 1, 0);
    ui::ComboBox *sex = cmbSex.bind(new ui::ComboBox(personal));
    // patientEntries stores the first letter of the chosen text, so Male is saved as "M" and
    // Female as "F".
    sex->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    personalGrid->addWidget(sex, 1, 1);
    personalGrid->addWidget(new QLabel(QStringLiteral("Civil Status"), personal), 1, 2);
    ui::ComboBox *civil = cmbCivil.bind(new ui::ComboBox(personal));
    civil->addItems(CivilStatuses);
    personalGrid->addWidget(civil, 1, 3);
    layout->addWidget(personal);

    auto *address = new QGroupBox(QStringLiteral("Address"), page);
    auto *addressGrid = new QGridLayout(address);
    addressGrid->addWidget(new QLabel(QStringLiteral("House # / Street"), address), 0, 0);
    addressGrid->addWidget(textBox(txtAddress1, address, ColumnWidths::CashPatientHouseStreet), 0, 1, 1, 3);
    addressGrid->addWidget(new QLabel(QStringLiteral("Barangay"), address), 1, 0);
    addressGrid->addWidget(textBox(txtAddress2, address, ColumnWidths::CashPatientBarangay), 1, 1, 1, 3);
    addressGrid->addWidget(new QLabel(QStringLiteral("Town /  Province"), address), 2, 0);
    ui::TextBox *zip = txtZipCode.bind(new ui::TextBox(address));
    zip->setMaxLength(ColumnWidths::CashPatientZipCode.width);
    addressGrid->addWidget(zip, 2, 1);
    QToolButton *zipCode = cmdZipCode.bind(new QToolButton(address));
    zipCode->setIcon(zipCode->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    zipCode->setToolTip(QStringLiteral("Zip codes"));
    addressGrid->addWidget(zipCode, 2, 2);
    ui::TextBox *town = txtAddress3.bind(new ui::TextBox(address));
    // The town and province box is read-only; only the zip code lookup and Edit fill it.
    town->setReadOnly(true);
    addressGrid->addWidget(town, 2, 3);
    addressGrid->setColumnStretch(3, 1);
    layout->addWidget(address);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    QPushButton *save = cmdSave.bind(new QPushButton(QStringLiteral("&Save"), page));
    // Save stays disabled until Edit has filled the tab from a listed patient; nothing in this
    // window disables it again.
    save->setEnabled(false);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    layout->addStretch();

    // Enter moves focus through the entries: the names in turn to the birth date, house to
    // barangay, barangay to zip code, and age to sex. The next call carries on from sex to civil
    // status and from civil status to house.
    connectEnterMoves<ui::TextBox>(this,
                                   {{txtLastName.get(), txtFirstName.get()},
                                    {txtFirstName.get(), txtMiddleName.get()},
                                    {txtMiddleName.get(), birthDate},
                                    {txtAddress1.get(), txtAddress2.get()},
                                    {txtAddress2.get(), txtZipCode.get()},
                                    {txtAge.get(), sex}});
    connectEnterMoves<ui::ComboBox>(this, {{sex, civil}, {civil, txtAddress1.get()}});
    // The age shown follows the birth date.
    connect(birthDate, &ui::DatePicker::Change, this, ui::guarded(this, [this] {
                // An unset picker leaves the age as it is, so a record without a birth date keeps
                // its stored age. A set date recomputes the age from all the current entries and
                // today's date.
                if (dtpBirthDate->isSet()) {
                    txtAge->setText(WalkInRegistry::ageOf(patientEntries(), platform::today()));
                }
            }));
    connect(zipCode, &QToolButton::clicked, this, ui::guarded(this, &frmWalkInMaster::cmdZipCode_Click));
    connect(save, &QPushButton::clicked, this, ui::guarded(this, &frmWalkInMaster::cmdSave_Click));
}

void frmWalkInMaster::Form_Load()
{
    // The list is formatted empty and the search kind set to last name. The list stays empty until
    // Enter is pressed in the search box.
    FormatWalkInGrid();
    cmbSearchBy->setText(QStringLiteral("LastName"));
}

void frmWalkInMaster::FormatWalkInGrid()
{
    ui::FlexGrid &grid = *grdTable;
    // Clearing and formatting again resets the columns and their titles. Widths are then set for
    // the 14 GridWidths entries, so any column beyond them gets no width here.
    grid.Clear();
    grid.setFormatString(GridFormat);
    for (int col = 0; col < int(std::size(GridWidths)); ++col) {
        grid.setColWidth(col, GridWidths[col]);
    }
}

QString frmWalkInMaster::searchKind() const
{
    const ui::ComboBox *searchBy = cmbSearchBy.peek();
    // A missing box also counts as a search by last name.
    return searchBy && searchBy->listIndex() == 1 ? WalkInMasterFile::ByHospNum : WalkInMasterFile::ByLastName;
}

void frmWalkInMaster::LoadWalkInList()
{
    // The rows are fetched first, then the grid is formatted again, so every fill starts from
    // fresh titles and widths.
    db::Recordset rows = WalkInMasterFile(*gConnection).list(searchKind(), txtSearch->text());
    FormatWalkInGrid();
    ui::FlexGrid &grid = *grdTable;
    ui::showSearchRows(grid, rows, ui::noPatientFound());
    // Binding titles the columns with the procedure's field names; the list keeps its own titles.
    const QStringList titles = GridFormat.split(QLatin1Char('|'));
    for (int col = 0; col < titles.size() && col < grid.Cols(); ++col) {
        grid.setTextMatrix(0, col, titles[col]);
    }
    // The recordset is closed once the grid holds its rows.
    rows.Close();
}

void frmWalkInMaster::txtSearch_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        // Enter is swallowed, and the list reloads with the text now in the box.
        keyAscii = 0;
        LoadWalkInList();
    }
}

void frmWalkInMaster::txtSearch_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyDown) {
        // Down moves focus into the list; no search runs.
        grdTable->setFocus();
    }
}

void frmWalkInMaster::cmdEdit_Click()
{
    ui::FlexGrid &grid = *grdTable;
    // To edit, the current row must be a data row inside the grid and the grid must reach the age
    // column (at least 10 columns). The hospital number in that row must also be non-empty.
    const int row = grid.Row();
    // Nothing listed (or the empty line of a cleared list): there is no patient to edit.
    if (row < grid.FixedRows() || row >= grid.Rows() || grid.Cols() <= AgeColumn
        || grid.TextMatrix(row, HospNumColumn).isEmpty()) {
        return;
    }
    // A cell past the grid's last column reads as empty text.
    const auto cell = [&grid, row](int col) {
        return col < grid.Cols() ? grid.TextMatrix(row, col) : QString();
    };
    txtHospNum->setText(cell(HospNumColumn));
    txtLastName->setText(cell(LastNameColumn));
    txtFirstName->setText(cell(FirstNameColumn));
    txtMiddleName->setText(cell(MiddleNameColumn));
    // parseDateTime yields nothing for text it cannot read, and then the else branch below
    // applies.
    const std::optional<QDateTime> birthDate = format::parseDateTime(cell(BirthDateColumn));
    if (birthDate && birthDate->date().isValid()) {
        dtpBirthDate->setValue(birthDate->date());
    } else {
        // No birth date on record: the picker shows none, and a save keeps the stored value
        // unless the user gives a date.
        dtpBirthDate->clearValue();
    }
    // The stored age, after the birth date: a record opened and saved keeps the age it has.
    txtAge->setText(cell(AgeColumn));
    // Sex is Female only for "F" in either case, so "f" counts; any other text, empty included,
    // selects Male.
    cmbSex->setListIndex(cell(SexColumn).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0 ? Female : 0);
    // A civil status that is missing or not one of the six leaves the box without a choice, and a
    // save then keeps the stored one.
    const QString civilCell = cell(CivilStatusIDColumn).trimmed();
    // A cell of "3" selects Widow/er. An empty cell gives -1 without being parsed, and any number
    // outside 0 to 5 also leaves no choice.
    const qint64 civilStatus = civilCell.isEmpty() ? -1 : Value(civilCell).toInteger();
    cmbCivil->setListIndex(civilStatus >= 0 && civilStatus < CivilStatuses.size() ? int(civilStatus) : -1);
    txtAddress1->setText(cell(HouseStreetColumn));
    txtAddress2->setText(cell(BarangayColumn));
    txtZipCode->setText(cell(ZipCodeColumn));
    // The town and province box changes only when the zip code is found; otherwise it keeps the
    // text it already had.
    if (const std::optional<WalkInAddress> address = WalkInAddress::ofZipCode(*gConnection, txtZipCode->text())) {
        txtAddress3->setText(address->townProvince);
    }
    // Once every box is filled, the edit tab shows and Save is enabled.
    ssWalkIn->setTab(1);
    cmdSave->setEnabled(true);
}

WalkInPatient frmWalkInMaster::patientEntries()
{
    WalkInPatient patient;
    // Only the hospital number is trimmed; every other text is taken as typed.
    patient.hospNum = txtHospNum->text().trimmed();
    patient.lastName = txtLastName->text();
    patient.firstName = txtFirstName->text();
    patient.middleName = txtMiddleName->text();
    patient.birthDate = dtpBirthDate->Value();
    patient.age = txtAge->text();
    // The first letter of the sex text, "M" or "F".
    patient.sex = cmbSex->text().left(1);
    // This is -1 when no civil status is chosen, as after Edit meets a status outside the six.
    patient.civilStatusID = cmbCivil->listIndex();
    patient.houseStreet = txtAddress1->text();
    patient.barangay = txtAddress2->text();
    patient.zipCode = txtZipCode->text();
    return patient;
}

void frmWalkInMaster::cmdSave_Click()
{
    const WalkInPatient patient = patientEntries();
    // When acceptWalkInEntries rejects the entries, nothing is saved and the list is not reloaded.
    if (!acceptWalkInEntries(
            patient, {txtFirstName.get(), txtLastName.get(), txtMiddleName.get(), dtpBirthDate.get(), txtAge.get()})) {
        return;
    }
    // save returns false when no walk-in has this hospital number any more. Either way the list is
    // filled again afterwards.
    if (WalkInMasterFile(*gConnection).save(patient)) {
        ui::message(QStringLiteral("Record Saved."), ui::Buttons::OK, ui::Icon::Information);
    } else {
        ui::message(QStringLiteral("No walk-in patient has hospital number %1 any more; nothing was saved.")
                        .arg(patient.hospNum),
                    ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
    }
    // The search text is still in the box, so the refilled list shows the edited row with its
    // saved values.
    LoadWalkInList();
}

void frmWalkInMaster::LookupZipCode()
{
    // The lookup starts from the typed zip code. When it returns no choice, both boxes keep their
    // text.
    if (const std::optional<WalkInAddress> chosen = WalkInAddress::lookup(txtZipCode->text())) {
        txtZipCode->setText(chosen->zipCode);
        txtAddress3->setText(chosen->townProvince);
    }
}

void frmWalkInMaster::cmdZipCode_Click()
{
    LookupZipCode();
}

void frmWalkInMaster::cmdAdd_Click()
{
    // The registration window is shown modally, and this list is not refilled afterwards, so a new
    // patient appears at the next search.
    ui::showModal(ui::DefaultInstance<frmAddWalkIn>());
}

void frmWalkInMaster::cmdClose_Click()
{
    unload();
}

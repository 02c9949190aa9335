// Walk-in registration window.
#include "lookup/frmAddWalkIn.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "lookup/WalkInAddress.h"
#include "lookup/WalkInRegistry.h"
#include "lookup/WalkInWidgets.h"
#include "platform/clock/Clock.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/value/Format.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString MessageTitle = QStringLiteral("Message");
// Male and Female are optSex's indexes. Single is an optCivil index, and optCivil's indexes follow
// the civilStatuses list, which gives the same codes that WalkInPatient stores.
constexpr int Male = 0;
constexpr int Female = 1;
constexpr int Single = 1;

// What a VB-style numeric test accepts: a number, blanks around it allowed.
bool isNumeric(const QString &text)
{
    bool ok = false;
    // The text is trimmed, so "  12 " passes and "12a" does not. "12.5" also passes here, although
    // WalkInRegistry::check refuses it at save.
    const double number = text.trimmed().toDouble(&ok);
    // isfinite keeps out any infinite or NaN result of the conversion.
    return ok && std::isfinite(number);
}

} // namespace

frmAddWalkIn::frmAddWalkIn()
{
    setWindowTitle(QStringLiteral("Add Walk-In Patients"));
    resetOnLoad(m_newEntry);
    resetOnLoad(m_idNum);
}

qint16 frmAddWalkIn::CalcAge(const QString &birthDate) const
{
    // Today comes from the platform clock, so the age follows that clock's date.
    return WalkInRegistry::CalcAge(birthDate, platform::today());
}

void frmAddWalkIn::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Add Walk-In Patients"));
    auto *layout = new QVBoxLayout(content);

    layout->addWidget(titleStrip(QStringLiteral("Add Walk-In"), content));

    const ui::KeyRules nameRules = ui::KeyRule::UpperCase | ui::KeyRule::Backquote;
    // Each box takes no more than its column's width.
    auto textBox = [](ui::Control<ui::TextBox> &control, QWidget *parent, ui::KeyRules rules, int width = 32767) {
        ui::TextBox *box = control.bind(new ui::TextBox(parent));
        box->setKeyRules(rules);
        box->setMaxLength(width);
        return box;
    };

    auto *name = new QGroupBox(QStringLiteral("Patient's Name"), content);
    auto *nameGrid = new QGridLayout(name);
    nameGrid->addWidget(new QLabel(QStringLiteral("Last Name"), name), 0, 0);
    nameGrid->addWidget(textBox(txtLastName, name, nameRules, ColumnWidths::CashPatientLastName.width), 0, 1);
    nameGrid->addWidget(new QLabel(QStringLiteral("First Name"), name), 1, 0);
    nameGrid->addWidget(textBox(txtFirstName, name, nameRules, ColumnWidths::CashPatientFirstName.width), 1, 1);
    nameGrid->addWidget(new QLabel(QStringLiteral("Middle Name"), name), 2, 0);
    nameGrid->addWidget(textBox(txtMiddleName, name, nameRules, ColumnWidths::CashPatientMiddleName.width), 2, 1);
    layout->addWidget(name);

    auto *birth = new QHBoxLayout();
    birth->addWidget(new QLabel(QStringLiteral("Birth Date"), content));
    ui::DatePicker *picker = mskBdate.bind(new ui::DatePicker(content));
    // No birth date until the user gives one: an untouched picker is not today's date.
    picker->setAllowUnset(true);
    picker->clearValue();
    // The filter sends the picker's Enter key to eventFilter.
    picker->installEventFilter(this);
    birth->addWidget(picker);
    birth->addWidget(new QLabel(QStringLiteral("Age"), content));
    birth->addWidget(textBox(txtAge, content, ui::KeyRule::None, ColumnWidths::CashPatientAge.width));
    birth->addStretch();
    layout->addLayout(birth);

    auto *choices = new QHBoxLayout();
    auto *sex = new QGroupBox(QStringLiteral("Sex"), content);
    auto *sexColumn = new QVBoxLayout(sex);
    sexColumn->addWidget(optSex.adopt(Male, new QRadioButton(QStringLiteral("Male"), sex)));
    sexColumn->addWidget(optSex.adopt(Female, new QRadioButton(QStringLiteral("Female"), sex)));
    sexColumn->addStretch();
    choices->addWidget(sex);
    auto *civil = new QGroupBox(QStringLiteral("Civil Status"), content);
    auto *civilGrid = new QGridLayout(civil);
    const QStringList civilStatuses {QStringLiteral("Child"),     QStringLiteral("Single"),
                                     QStringLiteral("Married"),   QStringLiteral("Widow/er"),
                                     QStringLiteral("Separated"), QStringLiteral("Divorced")};
    for (int index = 0; index < civilStatuses.size(); ++index) {
        // The grid is filled as row = index % 3 and column = index / 3. Child, Single and Married
        // go in the first column and the other three in the second. Each button's index is the
        // civil status code saved.
        civilGrid->addWidget(optCivil.adopt(index, new QRadioButton(civilStatuses[index], civil)), index % 3,
                             index / 3);
    }
    choices->addWidget(civil, 1);
    layout->addLayout(choices);

    auto *address = new QGroupBox(QStringLiteral("Address"), content);
    auto *addressGrid = new QGridLayout(address);
    addressGrid->addWidget(new QLabel(QStringLiteral("St./House No."), address), 0, 0);
    addressGrid->addWidget(textBox(txtHouse, address, nameRules, ColumnWidths::CashPatientHouseStreet.width), 0, 1, 1,
                           3);
    addressGrid->addWidget(new QLabel(QStringLiteral("Barangay"), address), 1, 0);
    addressGrid->addWidget(textBox(txtBarangay, address, nameRules, ColumnWidths::CashPatientBarangay.width), 1, 1, 1,
                           3);
    addressGrid->addWidget(new QLabel(QStringLiteral("Town/Province"), address), 2, 0);
    addressGrid->addWidget(textBox(txtZipCode, address, ui::KeyRule::UpperCase, ColumnWidths::CashPatientZipCode.width),
                           2, 1);
    QPushButton *town = cmdTown.bind(new QPushButton(QStringLiteral("..."), address));
    // The button is kept just wide enough for "...." plus 12 pixels.
    town->setMaximumWidth(town->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    addressGrid->addWidget(town, 2, 2);
    addressGrid->addWidget(textBox(txtTown, address, ui::KeyRule::None), 2, 3);
    addressGrid->setColumnStretch(3, 1);
    layout->addWidget(address);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    for (auto [control, caption] : {std::pair {&btnSave, "Save"}, {&btnClear, "Clear"}, {&btnClose, "Close"}}) {
        ui::FlatButton *button = control->bind(new ui::FlatButton(content));
        button->setCaption(QString::fromLatin1(caption));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Clear and Close read no entry: they act with a birth date typed that does not exist.
    ui::setCommitsCellEditor(btnClear.get(), false);
    ui::setCommitsCellEditor(btnClose.get(), false);

    // The defaults are Male and Single, the same ones btnClear_Click restores.
    optSex.setValue(Male, true);
    optCivil.setValue(Single, true);

    // Enter moves from last to first to middle name, then into the birth date picker, and from
    // house to barangay to zip code. The zip code box and the age box have their own Enter
    // handlers below.
    connectEnterMoves<ui::TextBox>(this,
                                   {{txtLastName.get(), txtFirstName.get()},
                                    {txtFirstName.get(), txtMiddleName.get()},
                                    {txtMiddleName.get(), picker},
                                    {txtHouse.get(), txtBarangay.get()},
                                    {txtBarangay.get(), txtZipCode.get()}});
    // Each handler is wrapped by ui::guarded.
    connect(txtZipCode.get(), &ui::TextBox::KeyPress, this, ui::guarded(this, &frmAddWalkIn::txtZipCode_KeyPress));
    connect(town, &QPushButton::clicked, this, ui::guarded(this, &frmAddWalkIn::cmdTown_Click));
    connect(picker, &ui::DatePicker::Change, this, ui::guarded(this, &frmAddWalkIn::mskBdate_Change));
    connect(txtAge.get(), &ui::TextBox::KeyPress, this, ui::guarded(this, &frmAddWalkIn::txtAge_KeyPress));
    connect(btnSave.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmAddWalkIn::btnSave_Click));
    connect(btnClear.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmAddWalkIn::btnClear_Click));
    connect(btnClose.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmAddWalkIn::btnClose_Click));
}

void frmAddWalkIn::Form_Load()
{
    // The snapshot is taken after the defaults are set, so Male and Single alone do not count as
    // typed entries when the window closes.
    m_newEntry = false;
    m_untouched = entryTexts();
}

// A save closes the window itself; any other closing asks while entries are typed. Enter on the
// question keeps the window and its entries.
void frmAddWalkIn::Form_Unload(int &cancel)
{
    // m_newEntry is true only after a successful save, so a save closes the window without the
    // question.
    if (m_newEntry || entryTexts() == m_untouched) {
        return;
    }
    // The default answer is No; only an explicit Yes lets the window close.
    if (ui::message(QStringLiteral("The walk-in is not saved. Close and discard it?"), ui::Buttons::YesNo,
                    ui::Icon::Question, MessageTitle, ui::Answer::No)
        != ui::Answer::Yes) {
        cancel = 1;
    }
}

QStringList frmAddWalkIn::entryTexts()
{
    // The order of the texts only has to agree between the snapshot and the later call, since the
    // two lists are compared as a whole.
    QStringList texts;
    for (auto *box :
         {&txtLastName, &txtFirstName, &txtMiddleName, &txtAge, &txtHouse, &txtBarangay, &txtZipCode, &txtTown}) {
        texts << (*box)->text();
    }
    // A day, month and year typed that make no date are entries too, though no date.
    texts << mskBdate->Text() << (mskBdate->holdsImpossibleDate() ? mskBdate->text() : QString())
          << QString::number(optSex.chosenIndex()) << QString::number(optCivil.chosenIndex());
    return texts;
}

bool frmAddWalkIn::eventFilter(QObject *watched, QEvent *event)
{
    // The date picker raises no key events of its own: Enter in it is its KeyDown and KeyPress.
    if (watched == mskBdate.peek() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Both Return and the keypad Enter count.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // KeyDown recomputes the age and moves the focus on; KeyPress then recomputes it
            // again. Returning true keeps the picker from seeing the key.
            ui::runHandler(this, [this, key] {
                int keyCode = ui::vbKeyReturn;
                mskBdate_KeyDown(keyCode, ui::shiftOf(key->modifiers()));
                int keyAscii = ui::vbKeyReturn;
                mskBdate_KeyPress(keyAscii);
            });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void frmAddWalkIn::txtZipCode_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        // The key is cleared so the box does not receive it.
        keyAscii = 0;
        LookupZipCode();
    }
}

void frmAddWalkIn::cmdTown_Click()
{
    LookupZipCode();
}

void frmAddWalkIn::LookupZipCode()
{
    // The lookup starts from the typed zip code. When nothing is chosen, both boxes keep their
    // text.
    if (const std::optional<WalkInAddress> chosen = WalkInAddress::lookup(txtZipCode->text())) {
        txtZipCode->setText(chosen->zipCode);
        txtTown->setText(chosen->townProvince);
    }
}

void frmAddWalkIn::recomputeAge()
{
    // With no birth date set, the typed age is left alone.
    if (mskBdate->isSet()) {
        // The picker's date goes through mm/dd/yyyy text. Born 05/10/1990 with today in 2024 fills
        // in "34".
        txtAge->setText(QString::number(CalcAge(format::mmddyyyy(mskBdate->Value()))));
    }
}

void frmAddWalkIn::mskBdate_Change()
{
    recomputeAge();
}

void frmAddWalkIn::mskBdate_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        recomputeAge();
    }
}

void frmAddWalkIn::mskBdate_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyReturn) {
        recomputeAge();
        // The focus moves on only after the age has been filled in.
        ui::focusNextField(mskBdate.get());
    }
}

void frmAddWalkIn::txtAge_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    // Enter is consumed whether or not the age is accepted.
    keyAscii = 0;
    if (isNumeric(txtAge->text())) {
        // A numeric age moves the focus to the first civil status button, Child.
        optCivil(0)->setFocus();
        return;
    }
    ui::message(QStringLiteral("Cannot accept non-numeric values."), ui::Buttons::OK, ui::Icon::Information,
                MessageTitle);
    // A refused age is cleared, and the focus stays in the age box.
    txtAge->clear();
    txtAge->setFocus();
}

WalkInPatient frmAddWalkIn::entries()
{
    WalkInPatient patient;
    patient.lastName = txtLastName->text();
    patient.firstName = txtFirstName->text();
    patient.middleName = txtMiddleName->text();
    patient.birthDate = mskBdate->Value();
    patient.age = txtAge->text();
    // Any state other than Male chosen is saved as "F".
    patient.sex = optSex.Value(Male) ? QStringLiteral("M") : QStringLiteral("F");
    // The chosen button's index is saved directly as the civil status code (0 to 5).
    patient.civilStatusID = optCivil.chosenIndex();
    patient.houseStreet = txtHouse->text();
    patient.barangay = txtBarangay->text();
    patient.zipCode = txtZipCode->text();
    return patient;
}

void frmAddWalkIn::btnSave_Click()
{
    const WalkInPatient patient = entries();
    // The boxes are listed in Refusal::Field order, first name before last name, so the focus
    // lands on the refused entry.
    if (!acceptWalkInEntries(
            patient, {txtFirstName.get(), txtLastName.get(), txtMiddleName.get(), mskBdate.get(), txtAge.get()})) {
        return;
    }
    QString number;
    {
        // The hourglass lasts only while the patient is registered. It leaves with the block even
        // when registerPatient throws, and in that case m_idNum and m_newEntry stay unchanged.
        ui::WaitCursor hourglass;
        number = WalkInRegistry(*gConnection).registerPatient(patient);
    }
    // m_idNum keeps the number just given, and m_newEntry lets the unload below close the window
    // without the question.
    m_idNum = number;
    m_newEntry = true;
    unload();
}

void frmAddWalkIn::btnClear_Click()
{
    // The zip code box is not in this list and keeps its text.
    for (auto *box : {&txtLastName, &txtFirstName, &txtMiddleName, &txtHouse, &txtBarangay, &txtTown}) {
        (*box)->clear();
    }
    // The birth date goes back to none with the rest, so no date of the previous patient stays behind.
    mskBdate->clearValue();
    txtAge->clear();
    optCivil.setValue(Single, true);
    optSex.setValue(Male, true);
    // After a clear, closing still asks whenever the entries differ from the snapshot taken at
    // load.
    m_newEntry = false;
}

void frmAddWalkIn::btnClose_Click()
{
    // Closing this way goes through Form_Unload, which asks while entries are typed.
    m_newEntry = false;
    unload();
}

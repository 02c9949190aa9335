// The frame every result form is built on.
#include "results/ResultForm.h"

#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "platform/clock/Clock.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/WaitCursor.h"
#include "results/ResultOpening.h"
#include "results/ResultTexts.h"
#include "results/frmSymbols.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const QString MessageTitle = QStringLiteral("Message");

// Binds a new flat button to its control slot and captions it; the minimum width of 96 keeps every
// button of the row at least that wide.
ui::FlatButton *flatButton(ui::Control<ui::FlatButton> &control, const QString &caption, QWidget *parent)
{
    ui::FlatButton *button = control.bind(new ui::FlatButton(parent));
    button->setCaption(caption);
    button->setMinimumWidth(96);
    return button;
}

} // namespace

// The config is moved in and kept for the form's whole life: setupUi, open, save, the key handlers
// and the buttons all read their box names and lists from m_config. The six request fields are
// each passed to resetOnUnload here, once per form.
ResultForm::ResultForm(ResultFormConfig config)
    : m_config(std::move(config))
{
    setWindowTitle(m_config.caption);
    resetOnUnload(PatientType);
    resetOnUnload(RequestNum);
    resetOnUnload(RefNum);
    resetOnUnload(ItemCode);
    resetOnUnload(NurseRequestNum);
    resetOnUnload(IsSaved);
}

// Builds the form into content from top to bottom: the title, the patient and hospital group boxes
// side by side (stretch 3 to 1), the procedure caption, the technical report a subclass fills, the
// result area, the F5 hint and the button row. It then connects the clicks and keys. wireKeys
// comes last because it finds boxes by object name through control(), which throws for a name not
// yet built, and some of those boxes come from setupTechnicalReport and setupResultArea.
void ResultForm::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    QLabel *title = lblTitle.bind(new QLabel(m_config.header, content));
    title->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #000080;"));
    layout->addWidget(title);

    // The patient and the two doctors.
    auto *patient = new QGroupBox(QStringLiteral("Patient's Info."), content);
    auto *patientGrid = new QGridLayout(patient);
    ui::addField(patientGrid, 0, 0, QStringLiteral("Patient's  Name "),
                 ui::displayBox(txtPName.bind(new ui::TextBox(patient))), 5);
    ui::addField(patientGrid, 1, 0, QStringLiteral("Address"),
                 ui::displayBox(txtAddress.bind(new ui::TextBox(patient))), 5);
    ui::addField(patientGrid, 2, 0, QStringLiteral("Account Name"),
                 ui::displayBox(txtAccountName.bind(new ui::TextBox(patient))), 5);
    ui::addField(patientGrid, 3, 0, QStringLiteral("Birth Date"),
                 ui::displayBox(txtBDate.bind(new ui::TextBox(patient))));
    ui::addField(patientGrid, 3, 2, QStringLiteral("Age "), ui::displayBox(txtAge.bind(new ui::TextBox(patient))));
    ui::addField(patientGrid, 3, 4, QStringLiteral("Sex"), ui::displayBox(txtSex.bind(new ui::TextBox(patient))));
    // Weight and height stay editable, capped at 15 characters; the other patient fields are
    // display boxes.
    ui::TextBox *weight = txtWeight.bind(new ui::TextBox(patient));
    ui::TextBox *height = txtHeight.bind(new ui::TextBox(patient));
    weight->setMaxLength(15);
    height->setMaxLength(15);
    ui::addField(patientGrid, 4, 0, QStringLiteral("Weight"), weight);
    ui::addField(patientGrid, 4, 2, QStringLiteral("Height"), height);
    // A doctor's code box is locked: set only by its look-up, which Enter in it or its "..." runs.
    const auto addDoctor
        = [&](int row, const QString &caption, ui::TextBox *code, QPushButton *browse, ui::TextBox *name) {
              code->setReadOnly(true);
              code->setMaxLength(15);
              ui::displayBox(name);
              // The "..." button takes no focus, so Tab never stops on it; Enter in the code box
              // runs the same look-up.
              browse->setFixedWidth(32);
              browse->setFocusPolicy(Qt::NoFocus);
              auto *doctorRow = new QHBoxLayout;
              doctorRow->addWidget(code, 1);
              doctorRow->addWidget(browse);
              doctorRow->addWidget(name, 4);
              auto *label = new QLabel(caption, patient);
              label->setBuddy(code);
              patientGrid->addWidget(label, row, 0);
              patientGrid->addLayout(doctorRow, row, 1, 1, 5);
          };
    // The first doctor's boxes get their object names from the config so that setField, fieldText,
    // wireKeys and lookUpDoctor can find them by name. firstDoctorLast swaps the two doctor rows:
    // true puts this doctor on row 6 and the requesting doctor on row 5.
    auto *firstDoctorCode = new ui::TextBox(patient);
    firstDoctorCode->setObjectName(m_config.doctorCodeBox);
    auto *firstDoctorName = new ui::TextBox(patient);
    firstDoctorName->setObjectName(m_config.doctorNameBox);
    addDoctor(m_config.firstDoctorLast ? 6 : 5, m_config.doctorLabel, firstDoctorCode,
              cmdBrowse1.bind(new QPushButton(QStringLiteral("..."), patient)), firstDoctorName);
    addDoctor(m_config.firstDoctorLast ? 5 : 6, QStringLiteral("Requesting Dr."),
              txtRequestingDrCode.bind(new ui::TextBox(patient)),
              cmdBrowse2.bind(new QPushButton(QStringLiteral("..."), patient)),
              txtRequestingDr.bind(new ui::TextBox(patient)));
    patientGrid->setColumnStretch(1, 1);
    patientGrid->setColumnStretch(3, 1);
    patientGrid->setColumnStretch(5, 1);

    // The request's numbers and dates.
    auto *hospital = new QGroupBox(QStringLiteral("Hosp. Info."), content);
    auto *hospitalGrid = new QGridLayout(hospital);
    ui::addField(hospitalGrid, 0, 0, QStringLiteral("Hospital No."),
                 ui::displayBox(txtHospNum.bind(new ui::TextBox(hospital))));
    ui::addField(hospitalGrid, 1, 0, QStringLiteral("Adm. No."),
                 ui::displayBox(txtIdNum.bind(new ui::TextBox(hospital))));
    ui::addField(hospitalGrid, 2, 0, QStringLiteral("NM No."), txtCaseNum.bind(new ui::TextBox(hospital)));
    // The case number starts read-only; open makes it writable for a new entry outside
    // cancellation, and Edit makes it writable for a saved one.
    txtCaseNum->setReadOnly(true);
    ui::addField(hospitalGrid, 3, 0, QStringLiteral("Room No."),
                 ui::displayBox(txtRoomID.bind(new ui::TextBox(hospital))));
    ui::TextBox *examDate = ui::displayBox(txtExamDate.bind(new ui::TextBox(hospital)));
    // Wide enough for a full sample date-time text, plus 12 pixels of margin.
    examDate->setMinimumWidth(examDate->fontMetrics().horizontalAdvance(QStringLiteral("12/31/2026 12:00:00 AM")) + 12);
    ui::addField(hospitalGrid, 4, 0, QStringLiteral("Exam Date "), examDate);
    ui::addField(hospitalGrid, 5, 0, QStringLiteral("Result Date "), DtResultDate.bind(new ui::DatePicker(hospital)));
    // Row 6 takes the spare height, so the hospital fields stay packed at the top of their box.
    hospitalGrid->setRowStretch(6, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(patient, 3);
    top->addWidget(hospital, 1);
    layout->addLayout(top);

    auto *procedure = new QHBoxLayout;
    procedure->addWidget(new QLabel(QStringLiteral("Procedure"), content));
    QLabel *procedureCaption = lblProcedure.bind(new QLabel(content));
    QFont bold = procedureCaption->font();
    bold.setBold(true);
    procedureCaption->setFont(bold);
    procedure->addWidget(procedureCaption, 1);
    layout->addLayout(procedure);

    auto *technical = new QGroupBox(QStringLiteral("Technical Report"), content);
    // A virtual call the subclass answers; the imaging forms lay out their four technical boxes
    // here and add any more through addTechnicalBoxes.
    setupTechnicalReport(technical);
    layout->addWidget(technical);
    setupResultArea(content, layout);

    auto *hint = new QLabel(QStringLiteral("Press F5 to insert symbols."), content);
    hint->setStyleSheet(QStringLiteral("color: #800000;"));
    layout->addWidget(hint);

    // Revoke takes the place of Save/Print; the loader shows one or the other.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The seven buttons in caption order; the ampersand marks each one's Alt shortcut letter.
    for (ui::FlatButton *button : {flatButton(btnSave, QStringLiteral(" &Save"), content),
                                   flatButton(btnSavePrint, QStringLiteral(" Save/&Print"), content),
                                   flatButton(btnRevoke, QStringLiteral(" &Revoke"), content),
                                   flatButton(btnEdit, QStringLiteral(" &Edit"), content),
                                   flatButton(btnPrint, QStringLiteral(" P&rint"), content),
                                   flatButton(btnClear, QStringLiteral(" C&lear"), content),
                                   flatButton(btnClose, QStringLiteral(" &Close"), content)}) {
        buttons->addWidget(button);
    }
    // Revoke starts hidden; open shows it only when a saved result is opened in cancellation.
    btnRevoke->hide();
    layout->addLayout(buttons);
    // Close asks itself before it throws away what was typed.
    ui::setCommitsCellEditor(btnClose.peek(), false);
    resize(920, 720);

    connect(btnSave.peek(), &ui::FlatButton::Click, this, ui::guarded(this, &ResultForm::btnSave_Click));
    connect(btnSavePrint.peek(), &ui::FlatButton::Click, this, ui::guarded(this, &ResultForm::btnSavePrint_Click));
    connect(btnRevoke.peek(), &ui::FlatButton::Click, this, ui::guarded(this, &ResultForm::btnRevoke_Click));
    connect(btnEdit.peek(), &ui::FlatButton::Click, this, ui::guarded(this, &ResultForm::btnEdit_Click));
    connect(btnPrint.peek(), &ui::FlatButton::Click, this, ui::guarded(this, &ResultForm::btnPrint_Click));
    connect(btnClear.peek(), &ui::FlatButton::Click, this, ui::guarded(this, &ResultForm::btnClear_Click));
    connect(btnClose.peek(), &ui::FlatButton::Click, this, ui::guarded(this, &ResultForm::btnClose_Click));
    connect(cmdBrowse1.peek(), &QPushButton::clicked, this, ui::guarded(this, &ResultForm::cmdBrowse1_Click));
    connect(cmdBrowse2.peek(), &QPushButton::clicked, this, ui::guarded(this, &ResultForm::cmdBrowse2_Click));
    wireKeys();
}

// Sets the result date to today and the case number to the prefix built from today, then writes
// each loadTexts entry (the imaging forms put " mCi" in txtDose). keepEntries runs last, so these
// defaults count as unchanged and an untouched new form closes without the discard question.
void ResultForm::Form_Load()
{
    const QDate today = platform::today();
    DtResultDate->setValue(today);
    txtCaseNum->setText(ResultTexts::caseNumberPrefix(today));
    for (const auto &[box, text] : m_config.loadTexts) {
        setField(box, text);
    }
    IsSaved = false;
    formLoaded();
    keepEntries();
}

// Adds a tab holding one multi-line box in Courier New 10, with its vertical scroll bar always
// shown, and returns the box for the caller to configure.
ui::MultiLineTextBox *ResultForm::addTextPage(ui::TabControl *tabs, const QString &caption,
                                              ui::Control<ui::MultiLineTextBox> &control)
{
    QWidget *page = tabs->addTab(caption);
    auto *pageLayout = new QVBoxLayout(page);
    ui::MultiLineTextBox *box = control.bind(new ui::MultiLineTextBox(page));
    box->setFont(QFont(QStringLiteral("Courier New"), 10));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pageLayout->addWidget(box);
    return box;
}

// Finds a child widget by object name, loading the form first when its content is not built yet.
// An unknown name throws logic_error naming the class and the control, so a misspelt name in a
// config fails at its first use.
QWidget *ResultForm::control(const QString &name)
{
    if (!content()) {
        load();
    }
    QWidget *found = content()->findChild<QWidget *>(name);
    if (!found) {
        throw std::logic_error(QStringLiteral("%1 has no control %2")
                                   .arg(QString::fromLatin1(metaObject()->className()), name)
                                   .toStdString());
    }
    return found;
}

// Reads a named control's text according to its kind: single-line box, multi-line box, date picker
// (its Text) or label. Any other kind throws.
QString ResultForm::fieldText(const QString &name)
{
    QWidget *widget = control(name);
    if (auto *box = qobject_cast<ui::TextBox *>(widget)) {
        return box->text();
    }
    if (auto *box = qobject_cast<ui::MultiLineTextBox *>(widget)) {
        return box->text();
    }
    if (auto *picker = qobject_cast<ui::DatePicker *>(widget)) {
        return picker->Text();
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        return label->text();
    }
    throw std::logic_error(("A result form cannot read " + name).toStdString());
}

// Text-holding controls get Value::toString, which turns a null into "". A date picker gets
// Value::toDate, so a null or unreadable value gives it an invalid QDate. Clear passes QString(),
// which empties a text box.
void ResultForm::setField(const QString &name, const Value &value)
{
    QWidget *widget = control(name);
    if (auto *box = qobject_cast<ui::TextBox *>(widget)) {
        box->setText(value.toString());
    } else if (auto *box = qobject_cast<ui::MultiLineTextBox *>(widget)) {
        box->setText(value.toString());
    } else if (auto *picker = qobject_cast<ui::DatePicker *>(widget)) {
        picker->setValue(value.toDate());
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(value.toString());
    } else {
        throw std::logic_error(("A result form cannot show " + name).toStdString());
    }
}

void ResultForm::enableControls(const QStringList &controls, bool enabled)
{
    // Names are handled in order, so an unknown name throws after the names before it have already
    // changed.
    for (const QString &name : controls) {
        control(name)->setEnabled(enabled);
    }
}

// There are three outcomes. With no saved row, the form is a new entry, and the case number is
// writable unless this is a cancellation. With a saved row outside cancellation, every saved field
// is filled, Edit and Print are shown, Clear and the viewingDisabled boxes are disabled, and the
// case number is locked. With a saved row in cancellation, only the fields flagged inCancellation
// are filled, Revoke and Close are the only buttons left, and the cancellationDisabled boxes are
// disabled.
void ResultForm::open(const ResultOpening &opening, const QString &requestNum)
{
    load();
    const ResultRow &request = opening.request();
    txtPName->setText(ResultTexts::patientName(request));
    txtAccountName->setText(request.text(QStringLiteral("Company")));
    txtAddress->setText(request.text(QStringLiteral("Address")));
    txtAge->setText(request.text(QStringLiteral("Age")));
    setField(m_config.doctorCodeBox, request.text(m_config.doctorCodeColumn));
    setField(m_config.doctorNameBox, request.text(m_config.doctorNameColumn));
    txtBDate->setText(request.text(QStringLiteral("BirthDate")));
    txtExamDate->setText(request.text(QStringLiteral("TransDate")));
    txtHospNum->setText(request.text(QStringLiteral("HospNum")));
    txtIdNum->setText(request.text(QStringLiteral("IdNum")));
    txtRequestingDrCode->setText(request.text(QStringLiteral("requestdoccode")));
    txtRequestingDr->setText(request.text(QStringLiteral("RequestDocName")));
    txtRoomID->setText(request.text(QStringLiteral("RoomID")));
    txtSex->setText(request.text(QStringLiteral("Sex")));
    lblProcedure->setText(ResultTexts::procedureCaption(request));

    // These keys feed storedRequest, save and print. All of them come from the request row except
    // RequestNum, which the caller passes in.
    PatientType = request.text(QStringLiteral("PatientType"));
    RequestNum = requestNum;
    RefNum = request.text(QStringLiteral("RefNum"));
    ItemCode = request.text(QStringLiteral("ItemID"));
    NurseRequestNum = request.text(QStringLiteral("NurseRequestNum"));

    // A new entry; a saved result changes it below.
    btnEdit->hide();
    btnPrint->hide();
    const bool cancellation = opening.cancellation();
    if (!cancellation) {
        txtCaseNum->setReadOnly(false);
    }
    if (const std::optional<ResultRow> &saved = opening.saved()) {
        for (const ResultFormConfig::SavedField &field : m_config.savedFields) {
            if (field.inCancellation || !cancellation) {
                setField(field.control, saved->value(field.column));
            }
        }
        if (!cancellation) {
            btnEdit->show();
            btnPrint->show();
            btnClear->setEnabled(false);
            enableControls(m_config.viewingDisabled, false);
            txtCaseNum->setReadOnly(true);
        } else {
            for (ui::FlatButton *button :
                 {btnEdit.get(), btnPrint.get(), btnSavePrint.get(), btnSave.get(), btnClear.get()}) {
                button->hide();
            }
            btnRevoke->show();
            enableControls(m_config.cancellationDisabled, false);
        }
    }
    // m_placeCaret asks setVisible to adjust the caret in this focused box on the next show.
    // keepEntries runs after all the filling, so a freshly opened result counts as unchanged.
    control(m_config.firstFocus)->setFocus();
    m_placeCaret = true;
    keepEntries();
}

// A dialog that opens selects the whole text of the box with the focus; the case number's year
// prefix is kept instead, with the caret after it.
void ResultForm::setVisible(bool visible)
{
    ui::Form::setVisible(visible);
    // The flag is cleared, so only the first show after open moves the caret. The box must be a
    // single-line TextBox that still holds the focus.
    if (!visible || !m_placeCaret || !isLoaded()) {
        return;
    }
    m_placeCaret = false;
    if (auto *box = qobject_cast<ui::TextBox *>(control(m_config.firstFocus)); box && focusWidget() == box) {
        box->deselect();
        box->end(false);
    }
}

ResultStore::Request ResultForm::storedRequest() const
{
    // When the admission box is not built, peek() gives null and the request carries an empty
    // admission number. Otherwise the number is trimmed.
    return ResultStore::Request {RequestNum, txtIdNum.peek() ? txtIdNum.peek()->text().trimmed() : QString(),
                                 NurseRequestNum, RefNum, ItemCode};
}

// The result's date-time is the picker's date joined to the current time of day. An empty trimmed
// case number stops the save before anything is stored, with the focus sent back to the box. The
// values are built from config.saveValues, using a reader that fetches box texts by name.
bool ResultForm::save()
{
    const QDateTime when = ResultTexts::resultDateTime(DtResultDate->Value(), platform::now().time());
    const QString caseNumber = txtCaseNum->text().trimmed();
    if (caseNumber.isEmpty()) {
        ui::message(QStringLiteral("Cannot save incomplete data. Please enter Case Number."), ui::Buttons::OK,
                    ui::Icon::Exclamation, MessageTitle);
        txtCaseNum->setFocus();
        return false;
    }
    const QString user = gSession->employeecode();
    const QList<Value> values = resultSaveValues(m_config.saveValues,
                                                 {[this](const QString &box) { return fieldText(box); }, PatientType,
                                                  RequestNum, ItemCode, user, ResultTexts::resultDateTimeText(when)});
    const bool savedBefore = IsSaved;
    // IsSaved stays false while the store runs. If the store throws, it stays false and the
    // exception leaves save. A used case number puts back the earlier state, so a result saved
    // before still counts as saved.
    IsSaved = false;
    ResultStore::SaveOutcome outcome;
    {
        // The braces end the wait cursor's scope before any message box appears.
        ui::WaitCursor hourglass;
        outcome
            = ResultStore(*gConnection)
                  .save(m_config.caseLogBook, caseNumber, m_config.saveProcedure, values, storedRequest(), when, user);
    }
    if (outcome == ResultStore::SaveOutcome::CaseNumberUsed) {
        IsSaved = savedBefore;
        ui::message(QStringLiteral("The Case Number you entered is already used."), ui::Buttons::OK,
                    ui::Icon::Exclamation, MessageTitle);
        return false;
    }
    IsSaved = true;
    // A new snapshot is taken after success, so Close right after saving asks nothing.
    keepEntries();
    ui::message(QStringLiteral("Data Successfully Saved!"), ui::Buttons::OK, ui::Icon::Information,
                QStringLiteral("Notification"));
    return true;
}

void ResultForm::btnSave_Click()
{
    save();
}

void ResultForm::btnSavePrint_Click()
{
    // IsSaved is checked instead of save's result. On an empty or already used case number IsSaved
    // keeps its earlier value, so a result saved earlier still prints.
    save();
    if (IsSaved) {
        btnPrint_Click();
    }
}

// Prints what the database holds for the request; the window closes before the viewer opens.
void ResultForm::btnPrint_Click()
{
    // An empty admission box means there is no result. The report opens against "NUCLEAR" with the
    // trimmed admission number and the request number as its two parameters.
    if (txtIdNum->text().isEmpty()) {
        ui::message(QStringLiteral("No Result to process."));
        return;
    }
    OpenReportFile(ReportPath(m_config.reportFile), QStringLiteral("NUCLEAR"),
                   {txtIdNum->text().trimmed(), RequestNum});
    unload();
    ShowReport(false, QStringLiteral("Imaging Section Report"), false);
}

void ResultForm::btnEdit_Click()
{
    // Reverses what open disabled for viewing: editEnables, Clear and the case number's lock.
    enableControls(m_config.editEnables, true);
    if (!btnClear->isEnabled()) {
        btnClear->setEnabled(true);
    }
    txtCaseNum->setReadOnly(false);
}

void ResultForm::btnClear_Click()
{
    // Does not touch the kept snapshot, so clearing boxes with text makes Close ask before
    // discarding.
    for (const QString &box : m_config.clearBoxes) {
        setField(box, QString());
    }
}

void ResultForm::btnClose_Click()
{
    if (discardAsked()) {
        unload();
    }
}

void ResultForm::closeEvent(QCloseEvent *event)
{
    // Closing the window goes through the same question; ignoring the event keeps the form open.
    if (!discardAsked()) {
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}

QStringList ResultForm::entryTexts()
{
    // The snapshot is the result date's text plus the text of every box the save call reads
    // (From::Box), in config order. Other save sources, such as the user, are not compared. Typing
    // a dose changes txtDose's text, so the snapshot no longer matches.
    QStringList texts {DtResultDate->Text()};
    for (const ResultFormConfig::SaveValue &value : m_config.saveValues) {
        if (value.from == ResultFormConfig::SaveValue::From::Box) {
            texts << fieldText(value.box);
        }
    }
    return texts;
}

void ResultForm::keepEntries()
{
    m_keptEntries = entryTexts();
}

// Enter on the question keeps the result.
bool ResultForm::discardAsked()
{
    // A form never loaded, or one whose entries match the last snapshot, closes without asking.
    // The question defaults to No.
    if (!isLoaded() || entryTexts() == m_keptEntries) {
        return true;
    }
    return ui::message(QStringLiteral("The result is not saved. Close and discard it?"), ui::Buttons::YesNo,
                       ui::Icon::Question, MessageTitle, ui::Answer::No)
        == ui::Answer::Yes;
}

void ResultForm::btnRevoke_Click()
{
    // If revoke throws and the config has no failure text, the exception is rethrown. Otherwise
    // the failure text is shown as a warning and the form stays open. A false result means the
    // request was already revoked; that path and success both unload.
    bool revoked = false;
    try {
        ui::WaitCursor hourglass;
        revoked = ResultStore(*gConnection).revoke(storedRequest());
    } catch (const std::exception &) {
        if (m_config.revokeFailureText.isEmpty()) {
            throw;
        }
        ui::message(m_config.revokeFailureText, ui::Buttons::OK, ui::Icon::None, QStringLiteral("Warning"));
        return;
    }
    if (!revoked) {
        ui::message(QStringLiteral("This result has already been revoked."), ui::Buttons::OK, ui::Icon::Information,
                    MessageTitle);
        unload();
        return;
    }
    ui::message(QStringLiteral("Result successfully revoked!"), ui::Buttons::OK, ui::Icon::Information, MessageTitle);
    unload();
}

void ResultForm::cmdBrowse1_Click()
{
    lookUpDoctor(m_config.doctorCodeBox, m_config.doctorNameBox);
}

void ResultForm::cmdBrowse2_Click()
{
    lookUpDoctor(QStringLiteral("txtRequestingDrCode"), QStringLiteral("txtRequestingDr"));
}

// The catalog lookup's doctor search with the code box's text; a doctor picked fills both boxes. The
// code box is locked, so the look-up always offers the list: taking the code it holds at once would
// leave no way to choose another doctor.
void ResultForm::lookUpDoctor(const QString &codeBox, const QString &nameBox)
{
    // When the search returns false, both boxes keep their texts. The name box is written before
    // the code box.
    if (!gCatalogLookup->SearchListing(fieldText(codeBox), Corvane_Catalog::clsCatalogLookup::KindDoctor, true)) {
        return;
    }
    const Corvane_Catalog::clsDoctorRecord &doctor = gCatalogLookup->DoctorRecord();
    setField(nameBox, ResultTexts::doctorName(doctor.LastName, doctor.FirstName, doctor.MiddleName));
    setField(codeBox, doctor.ResultCode);
}

void ResultForm::wireKeys()
{
    // Collects every box that needs key handling: backquote and symbol boxes, both doctor code
    // boxes, and each Enter source. Duplicates are removed so each box is connected once. In the
    // imaging design txtDose sits in three of these lists, and without removeDuplicates its
    // handlers would run three times.
    QStringList boxes = m_config.backquoteBoxes + m_config.symbolBoxes;
    boxes << m_config.doctorCodeBox << QStringLiteral("txtRequestingDrCode");
    for (const auto &[from, to] : m_config.enterMoves) {
        boxes << from;
    }
    boxes.removeDuplicates();
    for (const QString &name : boxes) {
        QWidget *widget = control(name);
        // Each lambda captures its box name by value, so the shared handlers know which box the
        // key came from.
        const auto keyPress = [this, name](int &keyAscii) {
            boxKeyPress(name, keyAscii);
        };
        const auto keyDown = [this, name](int &keyCode, int shift) {
            boxKeyDown(name, keyCode, shift);
        };
        ui::KeyEventSource *source = nullptr;
        if (auto *box = qobject_cast<ui::TextBox *>(widget)) {
            connect(box, &ui::TextBox::KeyPress, this, ui::guarded(this, keyPress));
            connect(box, &ui::TextBox::KeyDown, this, ui::guarded(this, keyDown));
            source = box;
        } else if (auto *box = qobject_cast<ui::MultiLineTextBox *>(widget)) {
            connect(box, &ui::MultiLineTextBox::KeyPress, this, ui::guarded(this, keyPress));
            connect(box, &ui::MultiLineTextBox::KeyDown, this, ui::guarded(this, keyDown));
            source = box;
        } else {
            throw std::logic_error(("A result form cannot take keys in " + name).toStdString());
        }
        // Only the backquote boxes get the Backquote key rule, added to the rules the box already
        // has.
        if (m_config.backquoteBoxes.contains(name)) {
            source->setKeyRules(source->keyRules() | ui::KeyRule::Backquote);
        }
    }
}

void ResultForm::boxKeyPress(const QString &box, int &keyAscii)
{
    // Only Enter is handled. The doctor code boxes are checked before enterMoves, so a code box
    // listed there would still run its look-up. Otherwise Enter follows enterMoves; in the imaging
    // forms Enter in txtDose moves to txtRoute.
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    if (box == m_config.doctorCodeBox) {
        keyAscii = 0;
        cmdBrowse1_Click();
        return;
    }
    if (box == QLatin1String("txtRequestingDrCode")) {
        keyAscii = 0;
        cmdBrowse2_Click();
        return;
    }
    for (const auto &[from, to] : m_config.enterMoves) {
        if (from == box) {
            keyAscii = 0;
            focusBox(to);
            return;
        }
    }
}

void ResultForm::boxKeyDown(const QString &box, int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyF5 && m_config.symbolBoxes.contains(box)) {
        keyCode = 0;
        insertSymbol(box);
    }
}

// The symbol picked goes to the end of the box's text, and the caret after it.
void ResultForm::insertSymbol(const QString &box)
{
    // The picker's shared default instance is shown modally, and its Symbol is read once it
    // closes. An empty Symbol leaves the text unchanged, but the caret still moves to the end and
    // the focus returns to the box.
    frmSymbols &symbols = ui::DefaultInstance<frmSymbols>();
    ui::showModal(symbols);
    const QString symbol = symbols.Symbol;
    QWidget *widget = control(box);
    if (auto *line = qobject_cast<ui::TextBox *>(widget)) {
        if (!symbol.isEmpty()) {
            line->setText(line->text() + symbol);
        }
        line->end(false);
    } else if (auto *text = qobject_cast<ui::MultiLineTextBox *>(widget)) {
        if (!symbol.isEmpty()) {
            text->setText(text->text() + symbol);
        }
        text->moveCursor(QTextCursor::End);
    }
    widget->setFocus();
}

// Moves the focus to a box, bringing forward the tab that holds it.
void ResultForm::focusBox(const QString &box)
{
    QWidget *target = control(box);
    // Every tab widget in the form that holds the target switches to the tab containing it, so
    // nested tabs all come forward before the focus moves.
    for (QTabWidget *tabs : content()->findChildren<QTabWidget *>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->isAncestorOf(target)) {
                tabs->setCurrentIndex(tab);
            }
        }
    }
    target->setFocus();
}

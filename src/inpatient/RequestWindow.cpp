// What the request windows share: their frames and boxes, the doctor boxes, the package button, the
// buttons and closing, the save and the charge slip.
#include "inpatient/RequestWindow.h"

#include "catalogue/frmNuclearPackage.h"
#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/StockCardPosting.h"
#include "inpatient/DoctorNames.h"
#include "inpatient/LineLookup.h"
#include "inpatient/WardRequestStatus.h"
#include "lookup/clsRevenueCode.h"
#include "platform/suite/KeyFilter.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "platform/value/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const QString MessageTitle = QStringLiteral("Message");

} // namespace

RequestWindow::RequestWindow(Design design)
    : m_design(std::move(design))
{
    // Each member holding one request's state is registered with resetOnUnload: the package items,
    // the doctor, the slip number, the time stamp and the save flags.
    resetOnUnload(m_unusedPackageItems);
    resetOnUnload(m_doctorCode);
    resetOnUnload(m_chargeSlipNumber);
    resetOnUnload(m_serverTime);
    resetOnUnload(m_exitQuestion);
    resetOnUnload(m_saved);
    resetOnUnload(m_doctorCodeTyped);
    resetOnUnload(m_entryStarted);
}

void RequestWindow::setupUi(QWidget *content)
{
    setWindowTitle(m_design.caption);

    QLabel *banner = lblBanner.bind(new QLabel(m_design.banner, content));
    banner->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    banner->setStyleSheet(QStringLiteral("color: #000080;"));

    // Patient's information.
    QGroupBox *patient = fraPatient.bind(new QGroupBox(QStringLiteral("Patient's Information"), content));
    auto *patientGrid = new QGridLayout(patient);
    ui::addField(patientGrid, 0, 0, QStringLiteral("Family Name "),
                 ui::displayBox(txtLname.bind(new ui::TextBox(patient))), 3);
    ui::addField(patientGrid, 1, 0, QStringLiteral("Given Name  "),
                 ui::displayBox(txtFname.bind(new ui::TextBox(patient))), 3);
    ui::addField(patientGrid, 2, 0, QStringLiteral("Middle Name "),
                 ui::displayBox(txtMname.bind(new ui::TextBox(patient))), 3);
    ui::addField(patientGrid, 3, 0, QStringLiteral("Birth Date"),
                 ui::displayBox(txtBDate.bind(new ui::TextBox(patient))));
    ui::addField(patientGrid, 3, 2, QStringLiteral("Age"), ui::displayBox(txtAge.bind(new ui::TextBox(patient))));
    ui::addField(patientGrid, 4, 0, QStringLiteral("Sex"), ui::displayBox(txtSex.bind(new ui::TextBox(patient))));
    ui::addField(patientGrid, 4, 2, QStringLiteral("Blood Type"),
                 ui::displayBox(txtBloodType.bind(new ui::TextBox(patient))));
    ui::addField(patientGrid, 5, 0, QStringLiteral("Weight"), ui::displayBox(txtWeight.bind(new ui::TextBox(patient))));
    ui::addField(patientGrid, 5, 2, QStringLiteral("Height"), ui::displayBox(txtHeight.bind(new ui::TextBox(patient))));
    patientGrid->setColumnStretch(1, 1);
    patientGrid->setColumnStretch(3, 1);

    // Hospital information and the requesting doctor.
    QGroupBox *hospital = fraHospital.bind(new QGroupBox(QStringLiteral("Hospital Information"), content));
    auto *hospitalGrid = new QGridLayout(hospital);
    ui::addField(hospitalGrid, 0, 0, QStringLiteral("Hospital No."),
                 ui::displayBox(txtHospNum.bind(new ui::TextBox(hospital))));
    ui::addField(hospitalGrid, 0, 2, QStringLiteral("Admission No."),
                 ui::displayBox(txtIdNum.bind(new ui::TextBox(hospital))));
    ui::TextBox *admissionDate = ui::displayBox(txtAdmDate.bind(new ui::TextBox(hospital)));
    // The box is sized from a sample of the widest date-and-time text plus a 12-pixel margin, so a
    // full admission time is not cut off.
    admissionDate->setMinimumWidth(
        admissionDate->fontMetrics().horizontalAdvance(QStringLiteral("12/31/2026 12:00:00 AM")) + 12);
    ui::addField(hospitalGrid, 1, 0, QStringLiteral("Admission Date"), admissionDate);
    ui::addField(hospitalGrid, 1, 2, QStringLiteral("Room No."),
                 ui::displayBox(txtRoom.bind(new ui::TextBox(hospital))));
    ui::TextBox *doctorID = txtDoctorID.bind(new ui::TextBox(hospital));
    ui::TextBox *doctor = txtDoctor.bind(new ui::TextBox(hospital));
    doctorID->setMaxLength(ColumnWidths::DoctorID.width);
    doctor->setMaxLength(ColumnWidths::NameSearch);
    QPushButton *doctorSearch = cmdDoctor.bind(new QPushButton(QStringLiteral("..."), hospital));
    doctorSearch->setFixedWidth(32);
    auto *doctorRow = new QHBoxLayout;
    doctorRow->addWidget(doctorID, 1);
    doctorRow->addWidget(doctor, 4);
    doctorRow->addWidget(doctorSearch);
    auto *doctorLabel = new QLabel(QStringLiteral("Doctor"), hospital);
    doctorLabel->setBuddy(doctorID);
    hospitalGrid->addWidget(doctorLabel, 2, 0);
    hospitalGrid->addLayout(doctorRow, 2, 1, 1, 3);
    ui::addField(hospitalGrid, 3, 0, QStringLiteral("Account Name"),
                 ui::displayBox(txtCompany.bind(new ui::TextBox(hospital))), 3);
    QLabel *orLabel = lblOrNum.bind(new QLabel(QStringLiteral("OR No."), hospital));
    ui::TextBox *orNumber = ui::displayBox(txtOrNo.bind(new ui::TextBox(hospital)));
    orLabel->setBuddy(orNumber);
    hospitalGrid->addWidget(orLabel, 4, 0);
    hospitalGrid->addWidget(orNumber, 4, 1);
    ui::addField(hospitalGrid, 4, 2, QStringLiteral("Amount"),
                 ui::displayBox(txtAmount.bind(new ui::TextBox(hospital))));
    // These three boxes share a row or column with wider neighbours; the minimum width keeps them
    // readable.
    for (ui::TextBox *box : {txtIdNum.get(), txtRoom.get(), txtAmount.get()}) {
        box->setMinimumWidth(110);
    }
    hospitalGrid->setColumnStretch(1, 1);
    hospitalGrid->setColumnStretch(3, 1);

    // The charge lines: the grid with its floating editors, the help, the legend and the total.
    QGroupBox *exams = fraExams.bind(new QGroupBox(QStringLiteral("Exams Requested"), content));
    auto *examsLayout = new QVBoxLayout(exams);
    ui::FlexGrid *grid = grdPackage.bind(new ui::FlexGrid(exams));
    grid->setMinimumHeight(200);
    examsLayout->addWidget(grid, 1);
    ui::TextBox *entry = txtEntry.bind(new ui::TextBox(exams));
    entry->setText(QStringLiteral("Entry"));
    ui::ComboBox *typeEntry = cboEntry.bind(new ui::ComboBox(exams));
    typeEntry->setEditable(true);
    auto *below = new QHBoxLayout;
    QLabel *help = lblHelp.bind(new QLabel(QStringLiteral("F3 - Delete Line"), exams));
    help->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    below->addWidget(help, 0, Qt::AlignTop);
    QLabel *legend = lblLegend.bind(new QLabel(m_design.legend, exams));
    legend->setWordWrap(true);
    legend->setFixedWidth(260);
    below->addWidget(legend, 0, Qt::AlignTop);
    below->addStretch(1);
    QPushButton *packages = cmdPackage.bind(new QPushButton(QStringLiteral("&View Packages"), exams));
    below->addWidget(packages, 0, Qt::AlignTop);
    below->addSpacing(24);
    ui::TextBox *gross = ui::displayBox(txtGross.bind(new ui::TextBox(exams)));
    gross->setText(QStringLiteral("0.00"));
    gross->setAlignment(Qt::AlignRight);
    gross->setFixedWidth(120);
    QFont grossFont = gross->font();
    grossFont.setBold(true);
    gross->setFont(grossFont);
    auto *grossLabel = new QLabel(QStringLiteral("Gross Amount"), exams);
    grossLabel->setBuddy(gross);
    below->addWidget(grossLabel, 0, Qt::AlignTop);
    below->addWidget(gross, 0, Qt::AlignTop);
    examsLayout->addLayout(below);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    addButtons(content, buttons);
    QPushButton *save = cmdSave.bind(new QPushButton(QStringLiteral("&Save"), content));
    // Only a design that prints slips gets a second save button. With nullptr here, the loop below
    // and the tab order skip it.
    QPushButton *savePrint = m_design.printsSlip
        ? cmdSavePrint.bind(new QPushButton(QStringLiteral("Save and &Print"), content))
        : nullptr;
    QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Exit"), content));
    // Only Exit starts enabled. The save buttons wait for enableSaves, which the grid's
    // onSaveAllowed or the package picker calls.
    for (QPushButton *button : {save, savePrint, close}) {
        if (button) {
            button->setEnabled(button == close);
            button->setMinimumWidth(110);
            buttons->addWidget(button);
        }
    }

    auto *frames = new QHBoxLayout;
    frames->addWidget(patient, 1);
    frames->addWidget(hospital, 1);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(banner);
    layout->addLayout(frames);
    layout->addWidget(exams, 1);
    // addFrames lets a window insert its own frames between the exams frame and the button row. In
    // this class it adds nothing, and addButtons likewise adds no buttons.
    addFrames(content, layout);
    layout->addLayout(buttons);
    resize(900, 640);

    setTabOrder(doctorID, doctor);
    setTabOrder(doctor, doctorSearch);
    setTabOrder(doctorSearch, grid);
    setTabOrder(grid, packages);
    setTabOrder(packages, save);
    // Without Save and Print, Save tabs straight to Exit.
    setTabOrder(save, savePrint ? savePrint : close);
    if (savePrint) {
        setTabOrder(savePrint, close);
    }

    // The grid shares this window's boxes (the entry editors and the gross total) and owns the
    // lookups the doctor boxes use too.
    m_chargeGrid = new ChargeGrid(this, grid, entry, typeEntry, gross, gridRules(),
                                  LineLookup({&gRevenueCode(), gCatalogLookup, gMedList, gMedItem}), content);
    m_chargeGrid->onSaveAllowed = [this] {
        enableSaves();
    };

    // Exit and the doctor search read no line: an entry being typed in the grid stays as it is.
    ui::setCommitsCellEditor(close, false);
    ui::setCommitsCellEditor(doctorSearch, false);
    // Each click runs through ui::guarded, so the handlers are wrapped by the UI layer rather than
    // connected bare.
    connect(save, &QPushButton::clicked, this, ui::guarded(this, &RequestWindow::cmdSave_Click));
    if (savePrint) {
        connect(savePrint, &QPushButton::clicked, this, ui::guarded(this, &RequestWindow::cmdSavePrint_Click));
    }
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &RequestWindow::cmdClose_Click));
    connect(doctorSearch, &QPushButton::clicked, this, ui::guarded(this, &RequestWindow::cmdDoctor_Click));
    connect(packages, &QPushButton::clicked, this, ui::guarded(this, &RequestWindow::cmdPackage_Click));
    connect(doctor, &ui::TextBox::KeyPress, this, ui::guarded(this, &RequestWindow::txtDoctor_KeyPress));
    connect(doctorID, &ui::TextBox::KeyPress, this, ui::guarded(this, &RequestWindow::txtDoctorID_KeyPress));
    // Only what the clerk types (into the box he is in) counts as typed: the load's and the callers'
    // texts are doctors shown.
    connect(doctorID, &ui::TextBox::Change, this, [this, doctorID] {
        // setText from the load or from a doctor lookup also fires Change, but the box does not
        // have focus then, so only typing counts.
        if (doctorID->hasFocus()) {
            m_doctorCodeTyped = true;
        }
    });
}

ChargeGrid &RequestWindow::chargeGrid()
{
    // load() runs before m_chargeGrid is dereferenced. m_chargeGrid is created in setupUi, so
    // methods reach the grid through here rather than through the member.
    load();
    return *m_chargeGrid;
}

void RequestWindow::showReceiptTotal(Money total)
{
    // A cash window shows the receipt's total in both boxes. The grid switches to the same
    // thousands format, so later recomputations of the gross match it.
    txtGross->setText(format::thousands(total));
    txtAmount->setText(format::thousands(total));
    chargeGrid().setGrossFormat(format::thousands);
}

void RequestWindow::InitPackageGrid()
{
    chargeGrid().InitPackageGrid();
}

void RequestWindow::ComputeGrossTotal()
{
    chargeGrid().ComputeGrossTotal();
}

void RequestWindow::addFrames(QWidget *content, QVBoxLayout *layout)
{
    Q_UNUSED(content)
    Q_UNUSED(layout)
}

void RequestWindow::addButtons(QWidget *content, QHBoxLayout *row)
{
    Q_UNUSED(content)
    Q_UNUSED(row)
}

void RequestWindow::enableSaves()
{
    cmdSave->setEnabled(true);
    if (QPushButton *savePrint = cmdSavePrint.peek()) {
        savePrint->setEnabled(true);
    }
}

void RequestWindow::Form_Activate()
{
    // The clerk starts on the first line's Department, so a request can be keyed without the mouse.
    if (m_design.opensLineEditor && !m_entryStarted) {
        m_entryStarted = true;
        ui::FlexGrid *grid = grdPackage.get();
        grid->setFocus();
        // Row 1 with the Department column is the first line's Department cell. Entering it
        // through grdPackage_EnterCell opens its editor as a click would.
        grid->setCurrentCell(1, ChargeGrid::ColDepartment);
        m_chargeGrid->grdPackage_EnterCell();
    }
}

std::optional<RequestWindow::ShownAdmission> RequestWindow::showAdmission(const QString &idNum)
{
    // Without the person lookup, or when the admission does not open, nothing is filled and the
    // caller gets nullopt.
    if (!gPersonLookup) {
        return std::nullopt;
    }
    Corvane_Lookup::clsAdmission &admission = gPersonLookup->Admission();
    if (!admission.OpenAdmission(idNum)) {
        return std::nullopt;
    }
    txtLname->setText(admission.Patient.LastName);
    txtFname->setText(admission.Patient.FirstName);
    txtMname->setText(admission.Patient.MiddleName);
    txtAge->setText(admission.Age);
    txtBDate->setText(admission.Patient.BirthDate);
    txtSex->setText(admission.Patient.Sex);
    txtHospNum->setText(admission.HospitalNumber);
    txtIdNum->setText(idNum);
    txtAdmDate->setText(admission.AdmissionDate);
    txtRoom->setText(admission.Room.RoomID);
    // The attending doctor is shown as the requesting doctor. setRequestingDoctor clears the typed
    // flag, so the save does not check the code again.
    setRequestingDoctor(admission.AttendingDoctor1.Code, admission.AttendingDoctor1.CompleteName);
    txtWeight->setText(admission.History.Weight);
    txtHeight->setText(admission.History.Height);
    // A personal account is written " - ".
    const QString account = admission.Account.AccountNumber;
    // The returned account keeps the raw " - ", so callers can still tell a personal account from
    // a company.
    txtCompany->setText(account == QLatin1String(" - ") ? QStringLiteral("Personal") : account);
    return ShownAdmission {account, admission.Room.RoomClassID};
}

// ---- buttons and closing ----

void RequestWindow::cmdSave_Click()
{
    // SaveRequest sets m_saved only after a commit. A refused or empty save leaves the window open
    // with its lines.
    SaveRequest();
    if (m_saved) {
        announceSaved();
        unload();
    }
}

// A slip shown in the viewer follows the saved message; a slip printed directly comes first, so the
// message can name the PDF file it went to where there is no printer.
void RequestWindow::cmdSavePrint_Click()
{
    SaveRequest();
    if (!m_saved) {
        return;
    }
    // If the slip cannot be printed directly, PrintChargeSlip has already shown its own message
    // naming the slip number. No saved message follows, but the window still closes.
    if (m_design.slipOutput == ChargeSlipPrint::Output::Viewer) {
        announceSaved();
        PrintChargeSlip();
    } else if (const std::optional<QString> where = PrintChargeSlip()) {
        announceSaved(*where);
    }
    unload();
}

void RequestWindow::cmdClose_Click()
{
    unload();
}

// Closing asks before it throws away lines: a ward request loaded and not saved, or coded lines
// typed and not saved.
void RequestWindow::Form_Unload(int &cancel)
{
    ui::Answer answer = ui::Answer::Yes;
    // A saved request clears m_exitQuestion, so only a window that still holds it asks this plain
    // question.
    if (m_exitQuestion) {
        answer = ui::message(QStringLiteral("Are you Sure you want to Exit ?"), ui::Buttons::YesNo, ui::Icon::Question,
                             MessageTitle);
    } else if (!m_saved && m_chargeGrid && !m_chargeGrid->codedLines().isEmpty()) {
        // Enter on the question keeps the lines.
        answer = ui::message(QStringLiteral("The request's lines are not saved. Exit and discard them?"),
                             ui::Buttons::YesNo, ui::Icon::Question, MessageTitle, ui::Answer::No);
    }
    if (answer == ui::Answer::No) {
        // Setting cancel to 1 keeps the window open. A Yes, or no question at all, lets it close.
        cancel = 1;
    }
}

// ---- requesting doctor ----

void RequestWindow::setRequestingDoctor(const QString &code, const QString &name)
{
    m_doctorCode = code;
    txtDoctorID->setText(code);
    txtDoctor->setText(name);
    // The flag is cleared after setText: the doctor shown is a known one, so commitTypedDoctorCode
    // has nothing to check.
    m_doctorCodeTyped = false;
}

void RequestWindow::fillCashPatient(const CashPatient &patient)
{
    txtHospNum->setText(patient.hospitalNumber);
    txtIdNum->setText(patient.idNumber);
    txtAge->setText(patient.age);
    txtBDate->setText(patient.birthDate);
    txtLname->setText(patient.lastName);
    txtFname->setText(patient.firstName);
    txtMname->setText(patient.middleName);
    txtRoom->setText(patient.room);
    txtSex->setText(patient.sex);
    txtBloodType->clear();
    txtCompany->clear();
    txtWeight->clear();
    setRequestingDoctor(patient.doctorCode, patient.doctorName);
}

void RequestWindow::acceptDoctor(const QString &code, const QString &name)
{
    txtDoctor->setText(name);
    txtDoctorID->setText(code);
    m_doctorCode = code;
    m_doctorCodeTyped = false;
}

void RequestWindow::txtDoctor_KeyPress(int &keyAscii)
{
    // The key is upper-cased through the key filter when one exists, else by the UI's own rule.
    keyAscii = gKeyFilter ? gKeyFilter->AllUppers(keyAscii) : ui::upperCaseKey(keyAscii);
    const std::optional<LineLookup::Doctor> doctor = chargeGrid().lookup().doctor(txtDoctor->text());
    // The lookup runs on the box's text as it stands before this key. When it yields a doctor, the
    // box shows the doctor's name and the key is swallowed.
    if (doctor) {
        txtDoctor->setText(DoctorNames::nameBoxText(*doctor));
        m_doctorCode = doctor->code;
        keyAscii = 0;
    }
}

bool RequestWindow::searchDoctorCode(bool *cancelled)
{
    bool closed = false;
    const std::optional<LineLookup::Doctor> doctor = chargeGrid().lookup().doctor(txtDoctorID->text(), &closed);
    // The out-parameter is optional. A caller that passes null still gets the message below when
    // the lookup's window was closed.
    if (cancelled) {
        *cancelled = closed;
    }
    if (doctor) {
        acceptDoctor(doctor->code, DoctorNames::codeBoxText(*doctor));
        return true;
    }
    if (closed) {
        ui::message(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::Buttons::OK,
                    ui::Icon::Critical, QStringLiteral("DoctorId"));
    }
    return false;
}

void RequestWindow::txtDoctorID_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    // Enter is swallowed whether or not the code is found. Focus moves on only when a doctor was
    // accepted.
    keyAscii = 0;
    if (searchDoctorCode()) {
        ui::focusNextField(txtDoctorID.get());
    }
}

void RequestWindow::cmdDoctor_Click()
{
    bool cancelled = false;
    // This button searches by the name box, unlike Enter in the code box, which searches by code.
    const std::optional<LineLookup::Doctor> doctor = chargeGrid().lookup().doctor(txtDoctor->text(), &cancelled);
    if (doctor) {
        acceptDoctor(doctor->code, DoctorNames::buttonText(*doctor));
        ui::focusNextField(cmdDoctor.get());
    } else if (cancelled) {
        ui::message(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::Buttons::OK,
                    ui::Icon::Critical, QStringLiteral("DoctorId"));
    }
}

bool RequestWindow::commitTypedDoctorCode()
{
    // Only windows whose design checks a typed code, and only after the clerk typed into the code
    // box, get here. Everything else passes.
    if (!m_design.checksTypedDoctorCode || !m_doctorCodeTyped) {
        return true;
    }
    // An emptied code box leaves the request the doctor it has.
    const QString typed = txtDoctorID->text().trimmed();
    if (typed.isEmpty()) {
        return true;
    }
    bool cancelled = false;
    if (searchDoctorCode(&cancelled)) {
        return true;
    }
    // A cancelled search has already shown its own message, so only a code with no match gets this
    // one.
    if (!cancelled) {
        ui::message(QStringLiteral("There is no doctor with the code '%1'.").arg(typed), ui::Buttons::OK,
                    ui::Icon::Exclamation, QStringLiteral("DoctorId"));
    }
    // Returning false stops SaveRequest before anything is written, with the cursor back in the
    // code box.
    txtDoctorID->setFocus();
    return false;
}

// ---- packages ----

void RequestWindow::cmdPackage_Click()
{
    // The open cell editor is closed before the modal picker, so the grid is not left mid-edit
    // while lines are added to it.
    chargeGrid().closeEditor();
    frmNuclearPackage &picker = ui::DefaultInstance<frmNuclearPackage>();
    picker.Target = this;
    ui::showModal(picker);
    // The total is recomputed after the picker closes, whether or not anything was picked.
    ComputeGrossTotal();
}

void RequestWindow::addPackageLine(const ChargeLine &line)
{
    chargeGrid().addLine(line);
}

void RequestWindow::addUnusedPackageItem(const UnusedPackageItem &item)
{
    // Items gather across picks and go into the save's package items. They reset on unload with
    // the other request state.
    m_unusedPackageItems << item;
}

void RequestWindow::enablePackageSave()
{
    enableSaves();
}

// ---- save and charge slip ----

void RequestWindow::SaveRequest()
{
    // Cleared first, so a refused save never looks like the earlier successful one.
    m_saved = false;
    if (!commitTypedDoctorCode()) {
        return;
    }
    if (!chargeGrid().refuseEmptyAmounts()) {
        return;
    }
    RequestSave::Request request;
    // prepareSave runs first so a window's mode can fill the request, including idNum. settleLines
    // then puts the grid's lines in order before codedLines reads them.
    prepareSave(request);
    chargeGrid().settleLines();
    request.hospNum = txtHospNum->text();
    // The number the rows carry: the one the window's mode names, else the number box's.
    if (request.idNum.isEmpty()) {
        request.idNum = txtIdNum->text();
    }
    request.room = txtRoom->text();
    request.doctorCode = requestingDoctorCode();
    request.heldChargeSlipNumber = m_chargeSlipNumber;
    request.stockLocation = chargeGrid().StockLocation();
    request.employeeCode = gSession->employeecode();
    request.packageUser = gEmployeeCode;
    request.lines = chargeGrid().codedLines();
    request.packageItems = m_unusedPackageItems;

    // This is thrown outside the try below, so it reaches the guarded click handler rather than a
    // message here.
    if (!gMedItem) {
        throw std::logic_error("The medicine item component is not set up.");
    }
    RequestSave::Result result;
    try {
        ui::WaitCursor hourglass;
        const StockCardPosting stockCard(*gMedItem, gSession->employeecode());
        // Only WardRequestsTaken is handled here. Any other failure from the save propagates after
        // its rollback.
        result = RequestSave(*gConnection, stockCard).save(request);
    } catch (const WardRequestsTaken &taken) {
        // Rolled back by now; the window stays open with its lines.
        ui::message(taken.message(), ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return;
    }
    if (!result.saved) {
        ui::message(QStringLiteral("There is nothing to save."), ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return;
    }
    m_chargeSlipNumber = result.chargeSlipNumber;
    m_serverTime = result.serverTime;
    // The message names the number the clerk writes down. A cash save draws no slip number: its
    // lines are filed under the cashier's receipt, which the in-patient window names.
    const QString saved = QStringLiteral("Data Successfully Saved!");
    const QString slip = QStringLiteral("ChargeSlip No.: '%1'").arg(m_chargeSlipNumber);
    if (!m_chargeSlipNumber.isEmpty()) {
        // For example, with slip C15J the message reads "Data Successfully Saved! ChargeSlip No.:
        // 'C15J'", or puts the slip on a second line when the design asks.
        m_savedMessage
            = saved + (m_design.slipNumberOnSecondLine ? QStringLiteral("\r\n") : QStringLiteral(" ")) + slip;
    } else if (!request.cashOrNum.isEmpty() && !m_design.slipNumberOnSecondLine) {
        // A cash save with no slip number names the receipt instead, but only in designs that keep
        // the message on one line.
        m_savedMessage = saved + QStringLiteral(" OR No.: '%1'").arg(request.cashOrNum);
    } else {
        m_savedMessage = saved;
    }
    m_saved = true;
    // A saved window closes without either exit question.
    m_exitQuestion = false;
}

void RequestWindow::announceSaved(const QString &slipPlace)
{
    // The slip's place, when given, follows the saved message on its own line.
    const QString text = slipPlace.isEmpty() ? m_savedMessage : m_savedMessage + QStringLiteral("\r\n") + slipPlace;
    ui::message(text, ui::Buttons::OK, ui::Icon::None, MessageTitle);
}

// The request is committed by now: a slip that cannot be printed is reported, and the window still
// closes, so the same request cannot be saved twice. The slip can be printed again later.
std::optional<QString> RequestWindow::PrintChargeSlip()
{
    ChargeSlipPrint::Slip slip;
    slip.patientName = ChargeSlipPrint::patientName(txtLname->text(), txtFname->text(), txtMname->text());
    slip.company = txtCompany->text();
    slip.idNum = txtIdNum->text();
    slip.employeeCode = gSession->employeecode();
    slip.employeeName = gSession->employeename();
    slip.doctor = txtDoctor->text();
    slip.chargeSlipNumber = m_chargeSlipNumber;
    slip.lines = chargeGrid().codedLines();
    // prepareSlip lets a window add its own fields after the shared ones are set.
    prepareSlip(slip);
    try {
        ChargeSlipPrint(*gConnection).print(slip, m_design.slipOutput);
    } catch (const std::exception &error) {
        ui::message(QStringLiteral("The request is saved under ChargeSlip No.: '%1', but its charge slip could not "
                                   "be printed.\r\n%2")
                        .arg(slip.chargeSlipNumber, QString::fromUtf8(error.what())),
                    ui::Buttons::OK, ui::Icon::Critical, MessageTitle);
        // nullopt tells cmdSavePrint_Click that this message already named the slip number.
        return std::nullopt;
    }
    if (m_design.slipOutput == ChargeSlipPrint::Output::Viewer) {
        // An empty text means the slip went to the viewer, with no place to name.
        return QString();
    }
    return LastDirectPrint().sentence(QStringLiteral("the charge slip"));
}

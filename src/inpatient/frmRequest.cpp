// The in-patient request window: members, the three modes and their loads, the doctor boxes, the
// package button, and the buttons and closing.
#include "inpatient/frmRequest.h"

#include "core/ColumnWidths.h"
#include "catalogue/frmNuclearPackage.h"
#include "core/Globals.h"
#include "inpatient/DoctorNames.h"
#include "inpatient/LineLookup.h"
#include "inpatient/RequestLoader.h"
#include "lookup/clsRevenueCode.h"
#include "platform/suite/KeyFilter.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/value/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString PersonalAccount = QStringLiteral(" - ");

} // namespace

frmRequest::frmRequest()
{
    resetOnUnload(PatientType);
    resetOnUnload(CashBasis);
    resetOnUnload(PatIdNum);
    resetOnUnload(CashOrNum);
    resetOnUnload(NurseCommnunication);
    resetOnUnload(NursingRemarks);
    resetOnUnload(RequestingNurse);
    resetOnUnload(PatientClass);
    resetOnUnload(Classification);
    resetOnUnload(m_unusedPackageItems);
    resetOnUnload(m_doctorCode);
    resetOnUnload(m_accountNumber);
    resetOnUnload(m_roomClass);
    resetOnUnload(m_chargeSlipNumber);
    resetOnUnload(m_serverTime);
    resetOnUnload(m_cashTotal);
    resetOnUnload(m_exitQuestion);
    resetOnUnload(m_saved);
    resetOnUnload(m_entryStarted);
}

void frmRequest::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Request Entry"));

    QLabel *banner = lblBanner.bind(new QLabel(QStringLiteral("InPatient Request Entry"), content));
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
    QLabel *legend = lblLegend.bind(new QLabel(
        QStringLiteral("Dept. Codes:  NU - Nuclear Procedures;                                MD/FN - Professional "
                       "Fee or Readers Fee                           UR - Nuclear Supply"),
        exams));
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
    QPushButton *save = cmdSave.bind(new QPushButton(QStringLiteral("&Save"), content));
    QPushButton *savePrint = cmdSavePrint.bind(new QPushButton(QStringLiteral("Save and &Print"), content));
    QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Exit"), content));
    save->setEnabled(false);
    savePrint->setEnabled(false);
    for (QPushButton *button : {save, savePrint, close}) {
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }

    auto *frames = new QHBoxLayout;
    frames->addWidget(patient, 1);
    frames->addWidget(hospital, 1);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(banner);
    layout->addLayout(frames);
    layout->addWidget(exams, 1);
    layout->addLayout(buttons);
    resize(900, 640);

    setTabOrder(doctorID, doctor);
    setTabOrder(doctor, doctorSearch);
    setTabOrder(doctorSearch, grid);
    setTabOrder(grid, packages);
    setTabOrder(packages, save);
    setTabOrder(save, savePrint);
    setTabOrder(savePrint, close);

    m_chargeGrid = new ChargeGrid(this, grid, entry, typeEntry, gross,
                                  ChargeGrid::Rules::inPatient([this] { return m_roomClass; }),
                                  LineLookup({&gRevenueCode(), gCatalogLookup, gMedList, gMedItem}), content);
    m_chargeGrid->onSaveAllowed = [this] {
        enableSaves();
    };

    // Exit and the doctor search read no line: an entry being typed in the grid stays as it is.
    ui::setCommitsCellEditor(close, false);
    ui::setCommitsCellEditor(doctorSearch, false);
    connect(save, &QPushButton::clicked, this, ui::guarded(this, &frmRequest::cmdSave_Click));
    connect(savePrint, &QPushButton::clicked, this, ui::guarded(this, &frmRequest::cmdSavePrint_Click));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmRequest::cmdClose_Click));
    connect(doctorSearch, &QPushButton::clicked, this, ui::guarded(this, &frmRequest::cmdDoctor_Click));
    connect(packages, &QPushButton::clicked, this, ui::guarded(this, &frmRequest::cmdPackage_Click));
    connect(doctor, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmRequest::txtDoctor_KeyPress));
    connect(doctorID, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmRequest::txtDoctorID_KeyPress));
}

ChargeGrid &frmRequest::chargeGrid()
{
    load();
    return *m_chargeGrid;
}

void frmRequest::InitPackageGrid()
{
    chargeGrid().InitPackageGrid();
}

void frmRequest::ComputeGrossTotal()
{
    chargeGrid().ComputeGrossTotal();
}

// ---- loading ----

void frmRequest::Form_Load()
{
    txtGross->setText(QStringLiteral("0"));
    move(0, 0);
    // The receipt's box shows only with its label, in the cash-basis mode.
    lblOrNum->hide();
    txtOrNo->hide();
    txtOrNo->setEnabled(false);
    txtAmount->setEnabled(false);
    loadPatient();
    loadRoomClass();
    InitPackageGrid();
    if (NurseCommnunication) {
        loadWardRequest();
    }
    if (CashBasis) {
        loadCashReceipt();
    }
}

void frmRequest::loadPatient()
{
    if (!gPersonLookup) {
        return;
    }
    Corvane_Lookup::clsAdmission &admission = gPersonLookup->Admission();
    if (!admission.OpenAdmission(PatIdNum)) {
        return;
    }
    txtLname->setText(admission.Patient.LastName);
    txtFname->setText(admission.Patient.FirstName);
    txtMname->setText(admission.Patient.MiddleName);
    txtAge->setText(admission.Age);
    txtBDate->setText(admission.Patient.BirthDate);
    txtSex->setText(admission.Patient.Sex);
    txtHospNum->setText(admission.HospitalNumber);
    txtIdNum->setText(PatIdNum);
    txtAdmDate->setText(admission.AdmissionDate);
    txtRoom->setText(admission.Room.RoomID);
    m_doctorCode = admission.AttendingDoctor1.Code;
    txtDoctorID->setText(m_doctorCode);
    txtDoctor->setText(admission.AttendingDoctor1.CompleteName);
    m_accountNumber = admission.Account.AccountNumber;
    txtWeight->setText(admission.History.Weight);
    txtHeight->setText(admission.History.Height);
    PatientClass = admission.Room.RoomClassID;
    txtCompany->setText(m_accountNumber == PersonalAccount ? QStringLiteral("Personal") : m_accountNumber);
}

void frmRequest::loadRoomClass()
{
    m_roomClass = RequestLoader(*gConnection).roomClass(txtRoom->text());
}

void frmRequest::loadWardRequest()
{
    const QList<ChargeLine> lines = RequestLoader(*gConnection).wardLines(PatIdNum, Classification);
    if (!lines.isEmpty()) {
        for (const ChargeLine &line : lines) {
            m_chargeGrid->addLine(line);
        }
        ComputeGrossTotal();
    }
    enableSaves();
    m_exitQuestion = true;
}

void frmRequest::loadCashReceipt()
{
    lblOrNum->show();
    txtOrNo->show();
    txtOrNo->setEnabled(true);
    txtAmount->setEnabled(true);
    txtOrNo->setText(CashOrNum);
    m_cashTotal = RequestLoader(*gConnection).cashReceiptTotal(CashOrNum);
    txtGross->setText(format::thousands(m_cashTotal));
    txtAmount->setText(format::thousands(m_cashTotal));
    enableSaves();
}

void frmRequest::Form_Activate()
{
    // The clerk starts on the first line's Department, so a request can be keyed without the mouse.
    if (!m_entryStarted) {
        m_entryStarted = true;
        ui::FlexGrid *grid = grdPackage.get();
        grid->setFocus();
        grid->setCurrentCell(1, ChargeGrid::ColDepartment);
        m_chargeGrid->grdPackage_EnterCell();
    }
}

void frmRequest::enableSaves()
{
    cmdSave->setEnabled(true);
    cmdSavePrint->setEnabled(true);
}

// ---- buttons and closing ----

void frmRequest::cmdSave_Click()
{
    SaveRequest();
    if (m_saved) {
        unload();
    }
}

void frmRequest::cmdSavePrint_Click()
{
    SaveRequest();
    if (m_saved) {
        PrintChargeSlip();
        unload();
    }
}

void frmRequest::cmdClose_Click()
{
    unload();
}

void frmRequest::Form_Unload(int &cancel)
{
    if (m_exitQuestion
        && ui::message(QStringLiteral("Are you Sure you want to Exit ?"), ui::Buttons::YesNo, ui::Icon::Question,
                       QStringLiteral("Message"))
            == ui::Answer::No) {
        cancel = 1;
    }
}

// ---- requesting doctor ----

void frmRequest::txtDoctor_KeyPress(int &KeyAscii)
{
    KeyAscii = gKeyFilter ? gKeyFilter->AllUppers(KeyAscii) : ui::upperCaseKey(KeyAscii);
    const std::optional<LineLookup::Doctor> doctor = chargeGrid().lookup().doctor(txtDoctor->text());
    if (doctor) {
        txtDoctor->setText(DoctorNames::nameBoxText(*doctor));
        m_doctorCode = doctor->code;
        KeyAscii = 0;
    }
}

void frmRequest::txtDoctorID_KeyPress(int &KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn) {
        return;
    }
    KeyAscii = 0;
    bool cancelled = false;
    const std::optional<LineLookup::Doctor> doctor = chargeGrid().lookup().doctor(txtDoctorID->text(), &cancelled);
    if (doctor) {
        txtDoctor->setText(DoctorNames::codeBoxText(*doctor));
        txtDoctorID->setText(doctor->code);
        m_doctorCode = doctor->code;
        ui::focusNextField(txtDoctorID.get());
    } else if (cancelled) {
        ui::message(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::Buttons::OK,
                    ui::Icon::Critical, QStringLiteral("DoctorId"));
    }
}

void frmRequest::cmdDoctor_Click()
{
    bool cancelled = false;
    const std::optional<LineLookup::Doctor> doctor = chargeGrid().lookup().doctor(txtDoctor->text(), &cancelled);
    if (doctor) {
        txtDoctor->setText(DoctorNames::buttonText(*doctor));
        txtDoctorID->setText(doctor->code);
        m_doctorCode = doctor->code;
        ui::focusNextField(cmdDoctor.get());
    } else if (cancelled) {
        ui::message(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::Buttons::OK,
                    ui::Icon::Critical, QStringLiteral("DoctorId"));
    }
}

// ---- packages ----

void frmRequest::cmdPackage_Click()
{
    chargeGrid().closeEditor();
    frmNuclearPackage &picker = ui::DefaultInstance<frmNuclearPackage>();
    picker.Target = this;
    ui::showModal(picker);
    ComputeGrossTotal();
}

void frmRequest::addPackageLine(const ChargeLine &line)
{
    chargeGrid().addLine(line);
}

void frmRequest::addUnusedPackageItem(const UnusedPackageItem &item)
{
    m_unusedPackageItems << item;
}

void frmRequest::enablePackageSave()
{
    enableSaves();
}

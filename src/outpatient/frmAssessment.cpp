// The cash assessment window: the patient, the lines, the requesting doctor, the save and the slip.
#include "outpatient/frmAssessment.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "inpatient/ChargeSlipPrint.h"
#include "inpatient/DoctorNames.h"
#include "inpatient/LineLookup.h"
#include "lookup/clsRevenueCode.h"
#include "outpatient/SaveAssessment.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Title of this window's plain notices; the save failure ("Warning") and the refused patient
// ("Message Alert") pass their own titles instead.
const QString MessageTitle = QStringLiteral("Message");
// The boxes of the "Patient's Name" frame hold at most this many characters.
constexpr int NameBoxLength = 30;

} // namespace

frmAssessment::frmAssessment()
{
    // Key preview lets Form_KeyPress see each key before the focused control, which is how Enter
    // on the "..." button reaches cmdDoctor_KeyPress.
    setKeyPreview(true);
    // An entry window: every opening starts without a patient, a slip name or a number.
    resetOnUnload(m_patient);
    resetOnUnload(m_slipPatientName);
    resetOnUnload(m_assessmentNum);
}

void frmAssessment::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Assessment Entry"));

    QLabel *heading = lblHeading.bind(new QLabel(QStringLiteral("Assessment Entry"), content));
    heading->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    heading->setStyleSheet(QStringLiteral("color: #000080;"));

    // Which search the last-name box runs.
    auto *types = new QGroupBox(QStringLiteral("Patient Type"), content);
    auto *typeColumn = new QVBoxLayout(types);
    // Adopting each radio button under its enum index is what lets txtSname_KeyPress test
    // optType.Value(OptRegularPatients) or optType.Value(OptConfinedPatients) to choose the
    // search.
    typeColumn->addWidget(
        optType.adopt(OptRegularPatients, new QRadioButton(QStringLiteral("&OPD/ Regular Patients"), types)));
    typeColumn->addWidget(
        optType.adopt(OptConfinedPatients, new QRadioButton(QStringLiteral("&Confined Patients"), types)));
    typeColumn->addStretch(1);

    auto *names = new QGroupBox(QStringLiteral("Patient's Name"), content);
    auto *nameGrid = new QGridLayout(names);
    ui::TextBox *lastName = txtSname.bind(new ui::TextBox(names));
    // Only the last name takes these key rules because its text is the search text; the first and
    // middle names are display boxes that showPatient fills from the patient found.
    lastName->setKeyRules(ui::KeyRule::UpperCase | ui::KeyRule::Backquote);
    ui::addField(nameGrid, 0, 0, QStringLiteral("Last Name "), lastName);
    ui::addField(nameGrid, 1, 0, QStringLiteral("First Name  "), ui::displayBox(txtFname.bind(new ui::TextBox(names))));
    ui::addField(nameGrid, 2, 0, QStringLiteral("Middle Name "), ui::displayBox(txtMname.bind(new ui::TextBox(names))));
    // These boxes are never shown: showPatient writes them and clearForNextAssessment empties
    // them, and PrintChargeSlip reads txtIdNum from here for the slip.
    for (ui::TextBox *hidden : {txtIdNum.bind(new ui::TextBox(names)), txtHospNum.bind(new ui::TextBox(names)),
                                txtRoomClassID.bind(new ui::TextBox(names))}) {
        hidden->hide();
    }
    for (ui::TextBox *box :
         {lastName, txtFname.get(), txtMname.get(), txtIdNum.get(), txtHospNum.get(), txtRoomClassID.get()}) {
        // All six boxes share the limit of 30 characters, the hidden ones included.
        box->setMaxLength(NameBoxLength);
    }
    nameGrid->setColumnStretch(1, 1);

    // The lines: the grid with its floating editors, the legend, the total and the requesting doctor.
    QGroupBox *exams = fraExams.bind(new QGroupBox(QStringLiteral("Examinations"), content));
    auto *examsLayout = new QVBoxLayout(exams);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(exams));
    grid->setMinimumHeight(220);
    examsLayout->addWidget(grid, 1);
    // txtEntry and cboEntry are handed to ChargeGrid as the floating cell editors; they are not
    // added to the layout, since the grid places them over its cells.
    ui::TextBox *entry = txtEntry.bind(new ui::TextBox(exams));
    ui::ComboBox *typeEntry = cboEntry.bind(new ui::ComboBox(exams));
    typeEntry->setEditable(true);

    auto *below = new QGridLayout;
    QLabel *legend = lblLegend.bind(
        new QLabel(QStringLiteral("NU - Nuclear Procedures;\nMD - Proffesional Fee or Readers Fee"), exams));
    legend->setStyleSheet(QStringLiteral("color: #800000;"));
    below->addWidget(legend, 0, 0, 2, 1, Qt::AlignTop);
    ui::TextBox *gross = ui::displayBox(txtGross.bind(new ui::TextBox(exams)));
    gross->setAlignment(Qt::AlignRight);
    gross->setFixedWidth(130);
    QFont grossFont = gross->font();
    grossFont.setBold(true);
    gross->setFont(grossFont);
    auto *grossLabel = new QLabel(QStringLiteral("Total Amount"), exams);
    grossLabel->setBuddy(gross);
    below->addWidget(grossLabel, 0, 2, Qt::AlignRight);
    below->addWidget(gross, 0, 3);
    ui::TextBox *doctorID = txtDoctorID.bind(new ui::TextBox(exams));
    doctorID->setMaxLength(ColumnWidths::DoctorID.width);
    doctorID->setFixedWidth(90);
    QPushButton *doctorSearch = cmdDoctor.bind(new QPushButton(QStringLiteral("..."), exams));
    doctorSearch->setFixedWidth(32);
    ui::TextBox *doctor = txtDoctor.bind(new ui::TextBox(exams));
    doctor->setMaxLength(ColumnWidths::NameSearch + 4);
    // The doctor box is made wide enough for a long sample name plus 16 pixels, so a typical
    // formatted doctor name shows in full.
    doctor->setMinimumWidth(doctor->fontMetrics().horizontalAdvance(QStringLiteral("DR. DEL ROSARIO,JOSEFINA CO"))
                            + 16);
    auto *doctorLabel = new QLabel(QStringLiteral("Requesting Doctor"), exams);
    doctorLabel->setBuddy(doctorID);
    auto *doctorRow = new QHBoxLayout;
    doctorRow->addWidget(doctorID);
    doctorRow->addWidget(doctorSearch);
    doctorRow->addWidget(doctor, 1);
    below->addWidget(doctorLabel, 1, 1, Qt::AlignRight);
    below->addLayout(doctorRow, 1, 2, 1, 2);
    below->setColumnStretch(1, 1);
    examsLayout->addLayout(below);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *save = btnSave.bind(new QPushButton(QStringLiteral(" &Save"), content));
    // btnClear is the Save/Print button: its handler saves and, only when the save commits, shows
    // the charge slip.
    QPushButton *savePrint = btnClear.bind(new QPushButton(QStringLiteral(" &Save/Print"), content));
    QPushButton *close = btnClose.bind(new QPushButton(QStringLiteral(" &Close"), content));
    for (QPushButton *button : {save, savePrint, close}) {
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(types);
    top->addWidget(names, 1);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addWidget(exams, 1);
    layout->addLayout(buttons);
    resize(860, 600);

    // The chain runs last name, doctor code, "...", doctor name, grid, then Save, Save/Print and
    // Close, so Tab from the patient goes straight to the doctor.
    setTabOrder(lastName, doctorID);
    setTabOrder(doctorID, doctorSearch);
    setTabOrder(doctorSearch, doctor);
    setTabOrder(doctor, grid);
    setTabOrder(grid, save);
    setTabOrder(save, savePrint);
    setTabOrder(savePrint, close);

    // The lambda reads m_patient at each call, so lines are priced by the room class of whichever
    // patient is held at that moment, and by an empty class while none is.
    m_chargeGrid
        = new ChargeGrid(this, grid, entry, typeEntry, gross,
                         ChargeGrid::Rules::assessment([this] { return m_patient ? m_patient->roomClass : QString(); }),
                         LineLookup({&gRevenueCode(), gCatalogLookup, gMedList, gMedItem}), content);

    // Close and the doctor search read no line: an entry being typed in the grid stays as it is.
    ui::setCommitsCellEditor(close, false);
    ui::setCommitsCellEditor(doctorSearch, false);
    connect(save, &QPushButton::clicked, this, ui::guarded(this, &frmAssessment::btnSave_Click));
    connect(savePrint, &QPushButton::clicked, this, ui::guarded(this, &frmAssessment::btnClear_Click));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmAssessment::btnClose_Click));
    connect(doctorSearch, &QPushButton::clicked, this, ui::guarded(this, &frmAssessment::cmdDoctor_Click));
    connect(lastName, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmAssessment::txtSname_KeyPress));
    connect(doctorID, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmAssessment::txtDoctorID_KeyPress));
}

ChargeGrid &frmAssessment::chargeGrid()
{
    // load() builds the window when it is not built yet, so m_chargeGrid, which setupUi creates,
    // exists before it is dereferenced.
    load();
    return *m_chargeGrid;
}

void frmAssessment::InitAssessmentGrid()
{
    // The grid is emptied first and the total is computed afterwards, so txtGross shows the empty
    // grid's total rather than the previous assessment's.
    chargeGrid().InitPackageGrid();
    chargeGrid().ComputeGrossTotal();
}

void frmAssessment::Form_Load()
{
    clearForNextAssessment();
}

void frmAssessment::clearForNextAssessment()
{
    // m_assessmentNum is not cleared here; it keeps the last saved number until the next save
    // overwrites it.
    m_patient.reset();
    m_slipPatientName.clear();
    for (ui::TextBox *box : {txtSname.get(), txtFname.get(), txtMname.get(), txtIdNum.get(), txtHospNum.get(),
                             txtRoomClassID.get(), txtDoctorID.get(), txtDoctor.get()}) {
        box->clear();
    }
    optType.setValue(OptRegularPatients, true);
    InitAssessmentGrid();
    // Nothing is assessed before a patient is taken.
    fraExams->setEnabled(false);
    txtSname->setFocus();
}

// ---- the patient ----

void frmAssessment::txtSname_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    // Zeroing keyAscii consumes Enter, so the box does not also take it as a key of its own.
    keyAscii = 0;
    // If neither option is set no search runs, and the patient held before stays held.
    if (optType.Value(OptRegularPatients)) {
        FindRegularPatient();
    } else if (optType.Value(OptConfinedPatients)) {
        FindConfinedCashPatient();
    }
    // A search that found nobody keeps the earlier patient, so that patient's name is composed
    // again; a refused patient leaves no patient and an empty slip name.
    m_slipPatientName = m_patient ? m_patient->fullName() : QString();
    // The lines open for a patient taken; a refused one, or none, leaves them closed.
    fraExams->setEnabled(m_patient.has_value());
    if (m_patient) {
        txtDoctorID->setFocus();
    } else {
        txtSname->selectAll();
    }
}

bool frmAssessment::FindRegularPatient()
{
    return take(AssessmentPatients(*gConnection).findRegular(txtSname->text()));
}

bool frmAssessment::FindConfinedCashPatient()
{
    return take(AssessmentPatients(*gConnection).findConfined(txtSname->text()));
}

// A search that found nobody leaves the boxes and the patient as they were. A refused patient shows in
// the boxes, but is not the patient any more: no line can be assessed or saved for them.
bool frmAssessment::take(const AssessmentPatients::Outcome &outcome)
{
    // The refused patient is dropped before being shown, so the boxes show them while m_patient is
    // empty and SaveAssessment turns the save away.
    if (outcome.refused) {
        m_patient.reset();
        showPatient(*outcome.refused);
        ui::message(AssessmentPatients::NotUnderCashBasis, ui::Buttons::OK, ui::Icon::Information,
                    QStringLiteral("Message Alert"));
        return false;
    }
    // Nobody found: neither the boxes nor m_patient are touched.
    if (!outcome.patient) {
        return false;
    }
    m_patient = outcome.patient;
    showPatient(*m_patient);
    return true;
}

void frmAssessment::showPatient(const AssessedPatient &patient)
{
    txtHospNum->setText(patient.hospNum);
    txtIdNum->setText(patient.idNum);
    txtSname->setText(patient.lastName);
    txtFname->setText(patient.firstName);
    txtMname->setText(patient.middleName);
    txtRoomClassID->setText(patient.roomClass);
}

// ---- the requesting doctor ----

void frmAssessment::cmdDoctor_Click()
{
    // With both the doctor's name and code filled, the button only moves focus on; otherwise the
    // name box's text is the search key, and no doctor chosen leaves both boxes as they were.
    if (!txtDoctor->text().isEmpty() && !txtDoctorID->text().isEmpty()) {
        ui::focusNextField(cmdDoctor.get());
        return;
    }
    const std::optional<LineLookup::Doctor> doctor = chargeGrid().lookup().doctor(txtDoctor->text());
    if (doctor) {
        // The button writes the name in DoctorNames::assessmentButtonText's form, while the code
        // box's Enter uses codeBoxText.
        txtDoctor->setText(DoctorNames::assessmentButtonText(*doctor));
        txtDoctorID->setText(doctor->code);
    }
}

void frmAssessment::cmdDoctor_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    keyAscii = 0;
    // Enter on the button with both boxes filled goes on to the lines; with either empty it does
    // nothing, and the click runs the search.
    if (!txtDoctorID->text().isEmpty() && !txtDoctor->text().isEmpty()) {
        focusLines();
    }
}

void frmAssessment::txtDoctorID_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    keyAscii = 0;
    // A doctor already filled in is not looked up again: Enter goes on to the lines.
    if (!txtDoctor->text().isEmpty() && !txtDoctorID->text().isEmpty()) {
        focusLines();
        return;
    }
    // Here the code box's text is the search key, unlike the button, which searches by the name
    // box's text.
    const std::optional<LineLookup::Doctor> doctor = chargeGrid().lookup().doctor(txtDoctorID->text());
    if (doctor) {
        txtDoctor->setText(DoctorNames::codeBoxText(*doctor));
        txtDoctorID->setText(doctor->code);
        // Focus moves on only after a doctor was chosen; no doctor chosen leaves the focus in the
        // code box.
        ui::focusNextField(txtDoctorID.get());
    }
}

// Enter on the "..." button; every other key goes its way.
void frmAssessment::Form_KeyPress(int &keyAscii)
{
    // Only Enter on the "..." button is routed here; cmdDoctor_KeyPress itself ignores every other
    // key.
    if (QApplication::focusWidget() == cmdDoctor.get()) {
        cmdDoctor_KeyPress(keyAscii);
    }
}

void frmAssessment::focusLines()
{
    // The grid takes focus first, then grdPackage_EnterCell places the editor on the current cell.
    grdTable->setFocus();
    chargeGrid().grdPackage_EnterCell();
}

// ---- buttons ----

void frmAssessment::btnSave_Click()
{
    // A failed or refused save returns false, so the patient and the lines stay for correction.
    if (SaveAssessment()) {
        // The same window takes the next patient's assessment.
        clearForNextAssessment();
    }
}

void frmAssessment::btnClear_Click()
{
    SaveAndPrintAssessment();
}

void frmAssessment::SaveAndPrintAssessment()
{
    if (SaveAssessment()) {
        PrintChargeSlip();
    }
}

void frmAssessment::btnClose_Click()
{
    unload();
}

bool frmAssessment::SaveAssessment()
{
    // Without a patient held, nothing is checked or written, and the cursor goes back to the
    // last-name box.
    if (!m_patient) {
        ui::message(QStringLiteral("Find the patient to assess first."), ui::Buttons::OK, ui::Icon::Exclamation,
                    MessageTitle);
        txtSname->setFocus();
        return false;
    }
    // A false answer stops the save before settleLines runs or anything is written.
    if (!chargeGrid().refuseEmptyAmounts()) {
        return false;
    }
    // The lines are settled before they are copied below, so the save writes the settled lines.
    chargeGrid().settleLines();

    ::SaveAssessment::Assessment assessment;
    assessment.hospNum = m_patient->hospNum;
    assessment.idNum = m_patient->idNum;
    assessment.patientName = m_patient->fullName();
    // The doctor code is trimmed before saving; the code box's text itself is left as typed.
    assessment.doctorCode = txtDoctorID->text().trimmed();
    assessment.employeeCode = gSession->employeecode();
    assessment.deptCode = gDeptCode;
    // A copy of the grid's lines: the save works on this copy and does not change the grid.
    assessment.lines = QList<ChargeLine>(chargeGrid().lines().begin(), chargeGrid().lines().end());

    ::SaveAssessment::Result result;
    try {
        // The wait cursor lives only inside the try block, so it is gone before any message box
        // below opens.
        ui::WaitCursor hourglass;
        result = ::SaveAssessment(*gConnection).save(assessment);
    } catch (const std::exception &error) {
        // Rolled back by now: both counters and every line are as they were, and the window keeps its lines.
        ui::message(QStringLiteral("Data Not Successfully Saved!\n") + QString::fromUtf8(error.what()), ui::Buttons::OK,
                    ui::Icon::None, QStringLiteral("Warning"));
        return false;
    }
    // Only Saved falls through; NothingToSave and Refused say why and return false, with nothing
    // written and the lines kept.
    switch (result.outcome) {
    case ::SaveAssessment::Outcome::NothingToSave:
        ui::message(QStringLiteral("There is nothing to save."), ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return false;
    case ::SaveAssessment::Outcome::Refused:
        ui::message(result.refusal, ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return false;
    case ::SaveAssessment::Outcome::Saved:
        break;
    }
    // The number is kept because PrintChargeSlip prints it as the slip's charge slip number.
    m_assessmentNum = result.assessmentNum;
    // The second line names the number the patient takes to the cashier.
    ui::message(QStringLiteral("Data Successfully Saved.\r\nAssessment No.: '%1'").arg(m_assessmentNum),
                ui::Buttons::OK, ui::Icon::None, MessageTitle);
    return true;
}

// The assessment is committed by now: a slip that cannot be shown is reported with its number, and the
// window closes all the same, so the same assessment cannot be saved twice.
void frmAssessment::PrintChargeSlip()
{
    ChargeSlipPrint::Slip slip;
    // The slip prints the name composed at the last search, not a name recomposed from m_patient
    // now.
    slip.patientName = m_slipPatientName;
    slip.idNum = txtIdNum->text();
    slip.employeeCode = gSession->employeecode();
    slip.employeeName = gSession->employeename();
    slip.doctor = txtDoctor->text();
    slip.chargeSlipNumber = m_assessmentNum;
    // The slip lists only coded lines, the same lines the save wrote, since it skips lines without
    // a code.
    slip.lines = chargeGrid().codedLines();
    try {
        // The buffer is refilled before the report file is opened; a throw from either reaches the
        // catch with no report shown.
        ChargeSlipPrint(*gConnection).refillBuffer(slip.lines, slip.employeeCode);
        OpenReportFile(ReportPath(ChargeSlipPrint::ReportFile), QStringLiteral("NUCLEAR"),
                       ChargeSlipPrint::parameters(slip, QString()));
        // The window unloads before the viewer opens, so the assessment it just saved cannot be
        // saved a second time from it.
        unload();
        ShowReport(false, QStringLiteral("Charge Slip Printing"), false);
    } catch (const std::exception &error) {
        ui::message(QStringLiteral("The assessment is saved under No.: '%1', but its charge slip could not be shown."
                                   "\n%2")
                        .arg(m_assessmentNum, QString::fromUtf8(error.what())),
                    ui::Buttons::OK, ui::Icon::Critical, MessageTitle);
        // The failure path unloads as well, after the message naming the saved number.
        unload();
    }
}

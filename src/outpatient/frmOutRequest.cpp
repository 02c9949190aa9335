// The out-patient request window: members, the three modes and their loads, and what each mode saves
// and prints.
#include "outpatient/frmOutRequest.h"

#include "core/Globals.h"
#include "inpatient/RequestLoader.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/MessageBox.h"

namespace {

RequestWindow::Design design()
{
    RequestWindow::Design design;
    design.caption = QStringLiteral("RequestEntry");
    design.banner = QStringLiteral("OutPatient Request Entry");
    design.legend = QStringLiteral("Dept. Codes:  NU - Nuclear Procedures;                                        "
                                   "MD - Proffesional Fee or Readers Fee");
    design.checksTypedDoctorCode = true;
    design.slipNumberOnSecondLine = true;
    design.opensLineEditor = false;
    design.slipOutput = ChargeSlipPrint::Output::Viewer;
    return design;
}

} // namespace

frmOutRequest::frmOutRequest()
    : RequestWindow(design())
{
    resetOnUnload(IdNumber);
    resetOnUnload(CashBasis);
    resetOnUnload(NurseCommnunication);
    resetOnUnload(CashOrNum);
    resetOnUnload(NursingRemarks);
    resetOnUnload(RequestingNurse);
    resetOnUnload(CashPrice);
    resetOnUnload(ShowListPatient);
    resetOnUnload(m_opened);
    resetOnUnload(m_activated);
}

ChargeGrid::Rules frmOutRequest::gridRules()
{
    return ChargeGrid::Rules::outPatient();
}

// ---- loading ----

void frmOutRequest::Form_Load()
{
    m_opened.mode = CashBasis ? Mode::Cash : NurseCommnunication ? Mode::WardRequest : Mode::Charge;
    m_opened.idNumber = IdNumber;
    m_opened.cashOrNum = CashOrNum;
    m_opened.nursingRemarks = NursingRemarks;

    move(0, 0);
    // The receipt's box shows only with its label, in the cash mode.
    lblOrNum->hide();
    txtOrNo->hide();
    txtOrNo->setEnabled(false);
    txtAmount->setEnabled(false);
    txtCompany->setEnabled(false);
    // A load that fails opens no window: the failure is reported and nothing half-loaded stays.
    try {
        if (m_opened.mode != Mode::Cash && !loadVisit()) {
            unload();
            return;
        }
        InitPackageGrid();
        if (m_opened.mode == Mode::WardRequest) {
            loadWardRequest();
        } else if (m_opened.mode == Mode::Cash) {
            loadCashReceipt();
        }
    } catch (...) {
        forceUnload();
        throw;
    }
}

bool frmOutRequest::loadVisit()
{
    const std::optional<RequestLoader::Visit> visit = RequestLoader(*gConnection).outPatientVisit(m_opened.idNumber);
    if (!visit) {
        ui::message(QStringLiteral("There is no out-patient visit numbered '%1'.").arg(m_opened.idNumber),
                    ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
        return false;
    }
    txtIdNum->setText(m_opened.idNumber);
    txtHospNum->setText(visit->hospNum);
    if (!visit->admDate.isEmpty()) {
        txtAdmDate->setText(visit->admDate);
    }
    // The visit's doctor requests its procedures unless the clerk names another; the doctor boxes
    // show only a doctor the clerk looks up.
    m_doctorCode = visit->doctorCode;
    txtCompany->setText(visit->company);
    if (gPersonLookup) {
        Corvane_Lookup::clsPatientMaster &patient = gPersonLookup->PatientMaster();
        if (patient.LoadPatient(visit->hospNum)) {
            txtLname->setText(patient.LastName);
            txtFname->setText(patient.FirstName);
            txtMname->setText(patient.MiddleName);
            txtAge->setText(patient.Age);
            txtSex->setText(patient.Sex);
            txtBDate->setText(patient.BirthDate);
            txtBloodType->setText(patient.BloodType);
        }
    }
    txtRoom->setText(QStringLiteral("OPD"));
    return true;
}

void frmOutRequest::loadWardRequest()
{
    const QList<ChargeLine> lines = RequestLoader(*gConnection).outPatientWardLines(m_opened.idNumber);
    if (!lines.isEmpty()) {
        for (const ChargeLine &line : lines) {
            chargeGrid().addLine(line);
        }
        ComputeGrossTotal();
    }
    enableSaves();
    m_exitQuestion = true;
}

void frmOutRequest::loadCashReceipt()
{
    lblOrNum->show();
    txtOrNo->show();
    txtOrNo->setEnabled(true);
    txtAmount->setEnabled(true);
    txtOrNo->setText(m_opened.cashOrNum);
    showReceiptTotal(RequestLoader(*gConnection).cashReceiptTotal(m_opened.cashOrNum));
    enableSaves();
}

// A cash entry opens on Save and Print; the others on the first line's Department.
void frmOutRequest::Form_Activate()
{
    if (m_opened.mode != Mode::Cash) {
        RequestWindow::Form_Activate();
        return;
    }
    if (!m_activated) {
        m_activated = true;
        if (cmdSavePrint->isEnabled()) {
            cmdSavePrint->setFocus();
        }
    }
}

// ---- save and slip ----

void frmOutRequest::prepareSave(RequestSave::Request &request)
{
    switch (m_opened.mode) {
    case Mode::Charge:
        request.mode = RequestSave::Mode::OutPatientCharge;
        break;
    case Mode::WardRequest:
        request.mode = RequestSave::Mode::OutPatientWardRequest;
        break;
    case Mode::Cash:
        request.mode = RequestSave::Mode::OutPatientCash;
        break;
    }
    // A cash caller shows the patient's number without naming a visit: the log book takes the number shown.
    request.patIdNum = m_opened.mode == Mode::Cash ? txtIdNum->text().trimmed() : m_opened.idNumber;
    request.cashOrNum = m_opened.cashOrNum;
}

// The slip carries the ward's remarks of a ward request, no nurse, and a cash entry's receipt number
// as its number (a cash save draws no slip number).
void frmOutRequest::prepareSlip(ChargeSlipPrint::Slip &slip)
{
    slip.nursingRemarks = m_opened.nursingRemarks;
    slip.requestingNurse.clear();
    if (m_opened.mode == Mode::Cash) {
        slip.chargeSlipNumber = m_opened.cashOrNum;
    }
}

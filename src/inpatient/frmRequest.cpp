// The in-patient request window: members, the three modes and their loads, and what each mode saves
// and prints.
#include "inpatient/frmRequest.h"

#include "core/Globals.h"
#include "inpatient/RequestLoader.h"

namespace {

RequestWindow::Design design()
{
    RequestWindow::Design design;
    design.caption = QStringLiteral("Request Entry");
    design.banner = QStringLiteral("InPatient Request Entry");
    design.legend = QStringLiteral("Dept. Codes:  NU - Nuclear Procedures;                                MD/FN - "
                                   "Professional Fee or Readers Fee                           UR - Nuclear Supply");
    return design;
}

} // namespace

frmRequest::frmRequest()
    : RequestWindow(design())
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
    resetOnUnload(m_accountNumber);
    resetOnUnload(m_roomClass);
}

ChargeGrid::Rules frmRequest::gridRules()
{
    return ChargeGrid::Rules::inPatient([this] { return m_roomClass; });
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
    if (const std::optional<ShownAdmission> admission = showAdmission(PatIdNum)) {
        m_accountNumber = admission->accountNumber;
        PatientClass = admission->roomClassID;
    }
}

void frmRequest::loadRoomClass()
{
    m_roomClass = RequestLoader(*gConnection).RoomClass(txtRoom->text());
}

void frmRequest::loadWardRequest()
{
    const QList<ChargeLine> lines = RequestLoader(*gConnection).wardLines(PatIdNum, Classification);
    if (!lines.isEmpty()) {
        for (const ChargeLine &line : lines) {
            chargeGrid().addLine(line);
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
    showReceiptTotal(RequestLoader(*gConnection).cashReceiptTotal(CashOrNum));
    enableSaves();
}

// ---- save and slip ----

void frmRequest::prepareSave(RequestSave::Request &request)
{
    // A request with package lines takes its stock location from its medicine and supply lines.
    if (gIsPackage) {
        chargeGrid().SetStockLocation();
    }
    request.mode = CashBasis  ? RequestSave::Mode::CashBasis
        : NurseCommnunication ? RequestSave::Mode::WardRequest
                              : RequestSave::Mode::Regular;
    request.patIdNum = PatIdNum;
    request.cashOrNum = CashOrNum;
}

// The slip names the ward's nurse and remarks of a ward request and the slip number the save drew.
void frmRequest::prepareSlip(ChargeSlipPrint::Slip &slip)
{
    slip.nursingRemarks = NursingRemarks;
    slip.requestingNurse = RequestingNurse;
}

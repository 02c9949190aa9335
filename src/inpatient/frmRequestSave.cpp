// The request window's save and charge-slip print.
#include "core/Globals.h"
#include "core/StockCardPosting.h"
#include "inpatient/ChargeSlipPrint.h"
#include "inpatient/RequestSave.h"
#include "inpatient/frmRequest.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <stdexcept>

namespace {

const QString MessageTitle = QStringLiteral("Message");

} // namespace

void frmRequest::SaveRequest()
{
    if (gIsPackage) {
        // The stock location is taken from the package lines before the lines are settled and
        // copied into the request.
        chargeGrid().SetStockLocation();
    }
    // m_saved stays false unless the very end is reached, so a save that throws or writes nothing
    // leaves it false.
    m_saved = false;
    // The lines are settled before codedLines reads them below, so the request and the slip carry
    // the same settled lines.
    chargeGrid().settleLines();

    RequestSave::Request request;
    // Cash basis is checked first: a window with both flags set saves as cash basis.
    request.mode = CashBasis  ? RequestSave::Mode::CashBasis
        : NurseCommnunication ? RequestSave::Mode::WardRequest
                              : RequestSave::Mode::Regular;
    request.hospNum = txtHospNum->text();
    request.idNum = txtIdNum->text();
    request.patIdNum = PatIdNum;
    request.room = txtRoom->text();
    request.doctorCode = m_doctorCode;
    request.cashOrNum = CashOrNum;
    // The slip number the window already holds goes with the request; only a successful save
    // replaces it.
    request.heldChargeSlipNumber = m_chargeSlipNumber;
    request.stockLocation = chargeGrid().StockLocation();
    request.employeeCode = gSession->employeecode();
    request.packageUser = gEmployeeCode;
    request.lines = chargeGrid().codedLines();
    request.packageItems = m_unusedPackageItems;

    // Checked before the wait cursor and the save, so a missing component throws with nothing
    // written.
    if (!gMedItem) {
        throw std::logic_error("The medicine item component is not set up.");
    }
    RequestSave::Result result;
    {
        ui::WaitCursor hourglass;
        const StockCardPosting stockCard(*gMedItem, gSession->employeecode());
        result = RequestSave(*gConnection, stockCard).save(request);
    }
    // A result that is not saved is reported as nothing to save, and the window's slip number and
    // server time stay as they were.
    if (!result.saved) {
        ui::message(QStringLiteral("There is nothing to save."), ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return;
    }
    m_chargeSlipNumber = result.chargeSlipNumber;
    m_serverTime = result.serverTime;
    ui::message(QStringLiteral("Data Successfully Saved! ChargeSlip No.: '%1'").arg(m_chargeSlipNumber),
                ui::Buttons::OK, ui::Icon::None, MessageTitle);
    // Only a completed save marks the window saved and drops the exit question, so closing it then
    // asks nothing more.
    m_saved = true;
    m_exitQuestion = false;
}

// The request is committed by now: a slip that cannot be printed is reported, and the window still
// closes, so the same request cannot be saved twice. The slip can be printed again later.
void frmRequest::PrintChargeSlip()
{
    ChargeSlipPrint::Slip slip;
    slip.patientName = ChargeSlipPrint::patientName(txtLname->text(), txtFname->text(), txtMname->text());
    slip.company = txtCompany->text();
    slip.idNum = txtIdNum->text();
    slip.employeeCode = gSession->employeecode();
    slip.employeeName = gSession->employeename();
    slip.nursingRemarks = NursingRemarks;
    slip.doctor = txtDoctor->text();
    slip.chargeSlipNumber = m_chargeSlipNumber;
    slip.requestingNurse = RequestingNurse;
    slip.lines = chargeGrid().codedLines();
    // Only the print is caught: the error text is shown as UTF-8 together with the slip number, so
    // the clerk can print it again later.
    try {
        ChargeSlipPrint(*gConnection).print(slip);
    } catch (const std::exception &error) {
        ui::message(QStringLiteral("The request is saved under ChargeSlip No.: '%1', but its charge slip could not "
                                   "be printed.\r\n%2")
                        .arg(m_chargeSlipNumber, QString::fromUtf8(error.what())),
                    ui::Buttons::OK, ui::Icon::Critical, MessageTitle);
    }
}

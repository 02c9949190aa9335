// The request window's save and charge-slip print.
#include "core/Globals.h"
#include "inpatient/ChargeSlipPrint.h"
#include "inpatient/RequestSave.h"
#include "inpatient/frmRequest.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <stdexcept>

namespace {

const QString MessageTitle = QStringLiteral("Message");

QStringList rowCells(ui::FlexGrid &grid, int row)
{
    QStringList cells;
    for (int column = 0; column < grid.Cols(); ++column) {
        cells << grid.TextMatrix(row, column);
    }
    return cells;
}

// The lines that count, in grid order, with the department and code their look-ups accepted.
QList<QStringList> codedLines(frmRequest &form)
{
    QList<QStringList> lines;
    for (const ChargeGrid::CodedLine &line : form.chargeGrid().codedLines()) {
        QStringList cells = rowCells(*form.grdPackage, line.row);
        cells[ChargeGrid::ColDepartment] = line.department;
        cells[ChargeGrid::ColCode] = line.code;
        lines << cells;
    }
    return lines;
}

} // namespace

void frmRequest::SaveRequest()
{
    if (gIsPackage) {
        chargeGrid().SetStockLocation();
    }
    m_saved = false;
    chargeGrid().settleLines();

    RequestSave::Request request;
    request.mode = CashBasis  ? RequestSave::Mode::CashBasis
        : NurseCommnunication ? RequestSave::Mode::WardRequest
                              : RequestSave::Mode::Regular;
    request.hospNum = txtHospNum->text();
    request.idNum = txtIdNum->text();
    request.patIdNum = PatIdNum;
    request.room = txtRoom->text();
    request.doctorCode = m_doctorCode;
    request.cashOrNum = CashOrNum;
    request.heldChargeSlipNumber = m_chargeSlipNumber;
    request.stockLocation = chargeGrid().StockLocation();
    request.employeeCode = gSession->employeecode();
    request.packageUser = gEmployeeCode;
    request.lines = codedLines(*this);
    ui::FlexGrid &items = *mshflexPackageItems;
    for (int row = items.FixedRows(); row < items.Rows(); ++row) {
        request.packageItems << rowCells(items, row);
    }

    RequestSave::Result result;
    {
        ui::WaitCursor hourglass;
        result = RequestSave(*gConnection).save(request);
    }
    if (!result.saved) {
        ui::message(QStringLiteral("There is nothing to save."), ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return;
    }
    m_chargeSlipNumber = result.chargeSlipNumber;
    m_serverTime = result.serverTime;
    ui::message(QStringLiteral("Data Successfully Saved! ChargeSlip No.: '%1'").arg(m_chargeSlipNumber),
                ui::Buttons::OK, ui::Icon::None, MessageTitle);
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
    slip.lines = codedLines(*this);
    try {
        ChargeSlipPrint(*gConnection).print(slip);
    } catch (const std::exception &error) {
        ui::message(QStringLiteral("The request is saved under ChargeSlip No.: '%1', but its charge slip could not "
                                   "be printed.\r\n%2")
                        .arg(m_chargeSlipNumber, QString::fromUtf8(error.what())),
                    ui::Buttons::OK, ui::Icon::Critical, MessageTitle);
    }
}

// The cancellation window.
#include "administration/frmCancellation.h"

#include "core/Globals.h"
#include "core/clsCheckAccess.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The caption of every message box this window shows: the empty-line warning and each of the three
// outcome messages.
const QString MessageTitle = QStringLiteral("Message");
// The Code column: the format string in Init_Grid starts with a narrow unnamed column 0, so the
// item code sits at column 1.
constexpr int ItemCodeColumn = 1;

// A labelled box at a row of a grid layout; its text is what the search filled in, not typed.
ui::TextBox *addBox(ui::Control<ui::TextBox> &box, const QString &label, QGridLayout *layout, int row, int column,
                    QWidget *parent)
{
    // The caption goes at the given column and the box at the next one, so each field takes two
    // grid columns; that is why setupUi places fields at columns 0, 2 and 4.
    layout->addWidget(new QLabel(label, parent), row, column);
    ui::TextBox *text = box.bind(new ui::TextBox(parent));
    // Read-only because request() builds the cancellation from these boxes, which the search
    // filled in.
    text->setReadOnly(true);
    layout->addWidget(text, row, column + 1);
    return text;
}

} // namespace

frmCancellation::frmCancellation()
{
    setWindowTitle(QStringLiteral("Request Cancellation"));
    // The caller's inputs are reset when the window unloads, so each opening needs them set
    // afresh, IdNum before the load gate reads it.
    resetOnUnload(IdNum);
    resetOnUnload(ExamCode);
    resetOnUnload(RevenueID);
    resetOnUnload(RequestNum);
    resetOnUnload(NurseRequestNum);
    // Finished is reset on load rather than on unload, so it survives the close for the caller to
    // read.
    resetOnLoad(Finished);
}

void frmCancellation::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);

    auto *name = fraName.bind(new QGroupBox(QStringLiteral("Patient's Name"), content));
    auto *nameLayout = new QGridLayout(name);
    addBox(txtSname, QStringLiteral("Last Name"), nameLayout, 0, 0, name)->setKeyRules(ui::KeyRule::UpperCase);
    addBox(txtFname, QStringLiteral("First Name"), nameLayout, 0, 2, name);
    addBox(txtMname, QStringLiteral("Middle Name"), nameLayout, 0, 4, name);
    layout->addWidget(name);

    auto *hospital = fraHospital.bind(new QGroupBox(QStringLiteral("Hospital Information"), content));
    auto *hospitalLayout = new QGridLayout(hospital);
    addBox(txtHospNo, QStringLiteral("Hospital No."), hospitalLayout, 0, 0, hospital);
    addBox(txtAdmNo, QStringLiteral("Admission No."), hospitalLayout, 0, 2, hospital);
    addBox(txtCSlip, QStringLiteral("Charge Slip No."), hospitalLayout, 1, 0, hospital);
    addBox(txtTransDate, QStringLiteral("Trans. Date"), hospitalLayout, 1, 2, hospital);
    addBox(txtRoomID, QStringLiteral("Room ID"), hospitalLayout, 2, 0, hospital);
    layout->addWidget(hospital);

    auto *requests = fraRequests.bind(new QGroupBox(QStringLiteral("Requests"), content));
    auto *requestsLayout = new QVBoxLayout(requests);
    requestsLayout->addWidget(
        lblHint.bind(new QLabel(QStringLiteral("Click on the examination you want to cancel."), requests)));
    // A stretch factor of 1 gives the grid the group's spare height, and the group the window's
    // spare height below.
    requestsLayout->addWidget(grdExams.bind(new ui::FlexGrid(requests)), 1);
    layout->addWidget(requests, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave.bind(new QPushButton(QStringLiteral("&Cancel Charge Slip"), content)));
    buttons->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("E&xit"), content)));
    layout->addLayout(buttons);
    resize(720, 460);

    connect(cmdSave.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmCancellation::cmdSave_Click));
    connect(cmdClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmCancellation::cmdClose_Click));
}

// Offered only when the laboratory consents to cancelling the admission's billed charges and the
// operator holds the right; a refusal says nothing and leaves only "E&xit".
void frmCancellation::Form_Load()
{
    // Disabled first, so a refusal by mayCancel leaves only "E&xit" usable.
    cmdSave->setEnabled(false);
    // The gate reads IdNum and the current session's employee code; a false answer shows no
    // message.
    if (RequestCancellation::mayCancel(*gConnection, gCheckAccess(), IdNum, gSession->employeecode())) {
        cmdSave->setEnabled(true);
    }
}

void frmCancellation::Init_Grid()
{
    // One width for each of the five format-string columns, the first being the narrow unnamed
    // one.
    static const QList<int> widths {100, 1200, 3500, 1000, 1200};
    ui::FlexGrid *grid = grdExams.get();
    grid->Clear();
    grid->setFormatString(QStringLiteral(" | Code | Exam Description | Qty | Amount "));
    // Two rows: the header and one blank row, which stays until the caller binds the lines.
    grid->setRows(2);
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

RequestCancellation::Request frmCancellation::request()
{
    ui::FlexGrid *grid = grdExams.get();
    RequestCancellation::Request request;
    request.roomId = txtRoomID->text();
    request.chargeSlip = txtCSlip->text();
    request.admissionNumber = txtAdmNo->text();
    request.hospitalNumber = txtHospNo->text();
    request.requestNum = RequestNum;
    request.nurseRequestNum = NurseRequestNum;
    // The line cancelled is the grid's current row; cmdSave_Click has already checked that this
    // row is past the fixed rows and has a code.
    request.itemCode = grid->TextMatrix(grid->Row(), ItemCodeColumn);
    request.employeeCode = gSession->employeecode();
    request.deptCode = gDeptCode;
    return request;
}

void frmCancellation::cmdSave_Click()
{
    ui::FlexGrid *grid = grdExams.get();
    // A header row or a row with a blank code is refused. For example, with one fixed row and
    // Row() 0, 0 < 1 stops here.
    if (grid->Row() < grid->FixedRows() || grid->TextMatrix(grid->Row(), ItemCodeColumn).trimmed().isEmpty()) {
        ui::message(QStringLiteral("There is no request line to cancel."), ui::Buttons::OK, ui::Icon::Exclamation,
                    MessageTitle);
        return;
    }
    RequestCancellation::Outcome outcome;
    {
        // The hourglass is scoped to this block, so it is gone before finish shows its message
        // box.
        ui::WaitCursor hourglass;
        outcome = RequestCancellation(*gConnection, *gAdmission).cancel(request());
    }
    finish(outcome);
}

void frmCancellation::finish(RequestCancellation::Outcome outcome)
{
    // There is no default case: an outcome outside these three shows no message but still sets
    // Finished and closes.
    switch (outcome) {
    case RequestCancellation::Outcome::Revoked:
        ui::message(QStringLiteral("Data Successfully Revoked."), ui::Buttons::OK, ui::Icon::None, MessageTitle);
        break;
    case RequestCancellation::Outcome::AccountClosed:
        ui::message(QStringLiteral("Patient`s account has already been closed.\r\n"
                                   "If you have charges to adjust, pls. notify the billing for further instructions."),
                    ui::Buttons::OK, ui::Icon::None, MessageTitle);
        break;
    case RequestCancellation::Outcome::NotOpen:
        ui::message(QStringLiteral("This request has already been cancelled or no longer exists; nothing was changed."),
                    ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        break;
    }
    // Set for all three outcomes, including the refusals, because each one means the search should
    // start afresh.
    Finished = true;
    unload();
}

void frmCancellation::cmdClose_Click()
{
    // Leaves Finished as it was reset on load (false), so the search keeps its results.
    unload();
}

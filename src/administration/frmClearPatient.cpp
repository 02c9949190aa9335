// The clearance of a discharge notice.
#include "administration/frmClearPatient.h"

#include "administration/DischargeClearance.h"
#include "administration/frmDischargeNotice.h"
#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A frame of display boxes, one caption and box to a row.
QGroupBox *boxFrame(ui::Control<QGroupBox> &frame, const QString &title, QWidget *parent,
                    std::initializer_list<std::pair<QString, ui::Control<ui::TextBox> *>> boxes)
{
    // Each pair becomes one row, with the caption at column 0 and a display box beside it; the
    // group's layout is a QGridLayout, which setupUi relies on when it adds a row to the clearing
    // frame.
    auto *group = frame.bind(new QGroupBox(title, parent));
    auto *grid = new QGridLayout(group);
    int row = 0;
    for (const auto &[caption, control] : boxes) {
        ui::addField(grid, row++, 0, caption, ui::displayBox(control->bind(new ui::TextBox(group))));
    }
    return group;
}

} // namespace

frmClearPatient::frmClearPatient()
{
    setWindowTitle(QStringLiteral("Clear Patient"));
    // Both flags start false on each load: the list is not shown again, and nothing is clearable
    // until Form_Load finds an uncleared notice.
    resetOnLoad(m_showListAgain);
    resetOnLoad(m_clearable);
    // Reset on unload, so openModal sets IdNum before each show.
    resetOnUnload(IdNum);
}

void frmClearPatient::openModal(const QString &idNum)
{
    // The default instance carries IdNum into Form_Load, which reads it during showModal.
    frmClearPatient &window = ui::DefaultInstance<frmClearPatient>();
    window.IdNum = idNum;
    ui::showModal(window);
    // This is reached after the modal window closes. The flag is true only when Save or Ignore
    // closed it; the close box leaves it false.
    if (window.m_showListAgain) {
        // The list loads again, so a clearance just saved shows with the cleared picture.
        ui::showModal(ui::DefaultInstance<frmDischargeNotice>());
    }
}

void frmClearPatient::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *header = lblHeader.bind(new QLabel(QStringLiteral("Clear Patient for Discharge"), content));
    header->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(header);

    auto *top = new QGridLayout;
    top->addWidget(boxFrame(fraHospital, QStringLiteral("Hospital Information"), content,
                            {{QStringLiteral("Hospital No."), &txtHospNo},
                             {QStringLiteral("Admission No."), &txtAdmNo},
                             {QStringLiteral("Admission Date"), &txtAdmDate},
                             {QStringLiteral("Room No."), &txtRoomNo},
                             {QStringLiteral("Attending Dr."), &txtDoctor}}),
                   0, 0);
    top->addWidget(boxFrame(fraName, QStringLiteral("Patient's Name"), content,
                            {{QStringLiteral("Last Name "), &txtSname},
                             {QStringLiteral("First Name  "), &txtFname},
                             {QStringLiteral("Middle Name "), &txtMname}}),
                   0, 1);
    top->addWidget(boxFrame(fraNotice, QStringLiteral("Notice Information"), content,
                            {{QStringLiteral("Notice Date/Time "), &txtNoticeDate},
                             {QStringLiteral("Order Date/Time "), &txtOrderDate},
                             {QStringLiteral("Discharge Nurse"), &txtDischargeNurse},
                             {QStringLiteral("Remarks"), &txtRemarks}}),
                   1, 0);
    QGroupBox *clearing
        = boxFrame(fraClearing, QStringLiteral("Clearing Information"), content,
                   {{QStringLiteral("Cleared Date:"), &txtClearDate}, {QStringLiteral("Cleared by:"), &txtClearedBy}});
    // The remarks box stays editable (not a display box); Form_Load makes it read-only for a
    // notice cleared before.
    auto *remarks = txtClearRemarks.bind(new ui::TextBox(clearing));
    // Capped at the stored column's width, so the saved remarks fit.
    remarks->setMaxLength(ColumnWidths::ClearRemarks.width);
    // The cast holds because boxFrame gave the frame a QGridLayout; row 2 falls under its two rows
    // 0 and 1.
    ui::addField(static_cast<QGridLayout *>(clearing->layout()), 2, 0, QStringLiteral("Remarks"), remarks);
    top->addWidget(clearing, 1, 1);
    layout->addLayout(top);

    auto *charges = fraCharges.bind(new QGroupBox(QStringLiteral("Nuclear Charges"), content));
    auto *chargesLayout = new QVBoxLayout(charges);
    chargesLayout->addWidget(GridCharges.bind(new ui::FlexGrid(charges)), 1);
    // The label shares the place of the grid and starts hidden; LoadDischargeCharges shows exactly
    // one of the two.
    auto *none = lblNoCharges.bind(new QLabel(QStringLiteral("NO CHARGES"), charges));
    none->setAlignment(Qt::AlignCenter);
    none->setFont(QFont(QStringLiteral("Tahoma"), 14, QFont::Bold));
    none->hide();
    chargesLayout->addWidget(none, 1);
    layout->addWidget(charges, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave.bind(new QPushButton(QStringLiteral("&Save"), content)));
    buttons->addWidget(cmdIgnore.bind(new QPushButton(QStringLiteral("&Ignore"), content)));
    layout->addLayout(buttons);
    resize(820, 560);

    connect(cmdSave.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmClearPatient::cmdSave_Click));
    connect(cmdIgnore.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmClearPatient::cmdIgnore_Click));
}

// The notice of the admission; cleared before, it is shown locked with "&Close". Without a notice
// nothing can be cleared: Save stays disabled.
void frmClearPatient::Form_Load()
{
    DischargeClearance clearance(*gConnection);
    const std::optional<DischargeNoticeDetails> notice = clearance.notice(IdNum);
    // For example, a notice with a clear date gives false: Save stays disabled, the remarks lock
    // and Ignore becomes "&Close". With no notice found, it is also false.
    m_clearable = notice && !notice->clearDate;
    cmdSave->setEnabled(m_clearable);
    if (notice) {
        txtSname->setText(notice->lastName);
        txtFname->setText(notice->firstName);
        txtMname->setText(notice->middleName);
        txtHospNo->setText(notice->hospNum);
        txtAdmNo->setText(notice->idNum);
        txtAdmDate->setText(notice->admDate);
        txtDoctor->setText(notice->doctor);
        txtRoomNo->setText(notice->roomId);
        txtNoticeDate->setText(notice->noticeDate);
        txtOrderDate->setText(notice->orderedDate);
        txtDischargeNurse->setText(notice->dischargeNurse);
        txtRemarks->setText(notice->remarks);
        // The stored clearer when the notice has one; otherwise the current operator as "(code)
        // name", for example "(0451) " followed by the operator's name.
        txtClearedBy->setText(notice->clearedBy.value_or(
            QStringLiteral("(%1) %2").arg(gSession->employeecode(), gSession->employeename())));
        if (notice->clearDate) {
            txtClearDate->setText(*notice->clearDate);
            txtClearRemarks->setText(notice->clearRemarks);
            txtClearRemarks->setReadOnly(true);
            cmdIgnore->setText(QStringLiteral("&Close"));
        } else {
            // A notice still pending shows this text in place of a date.
            txtClearDate->setText(QStringLiteral("For clearing"));
        }
    }
    // The charges query uses the admission number shown in txtAdmNo, which is filled only when a
    // notice was found.
    LoadDischargeCharges();
}

void frmClearPatient::LoadDischargeCharges()
{
    db::Recordset charges = DischargeClearance(*gConnection).charges(txtAdmNo->text());
    // A recordset that is not open (State 0), or one with no rows, shows "NO CHARGES" instead of
    // the grid.
    const bool any = charges.State() != 0 && charges.RecordCount() > 0;
    GridCharges->setVisible(any);
    lblNoCharges->setVisible(!any);
    if (any) {
        // The grid is formatted before it is bound, so the header and widths apply to the bound
        // rows.
        FormatDischargeChargesGrid();
        GridCharges->setDataSource(charges);
    }
    if (charges.State() != 0) {
        charges.Close();
    }
}

void frmClearPatient::FormatDischargeChargesGrid()
{
    // Six widths for the six format-string columns, matching the loop bound of 6 below.
    static const int widths[] = {1000, 1000, 2000, 800, 1000, 2000};
    ui::FlexGrid *grid = GridCharges.get();
    grid->Clear();
    // No fixed column, so the charge slip number is an ordinary first column.
    grid->setFixedCols(0);
    grid->setFormatString(QStringLiteral(" ChargeSlip# | Code | Particular | Qty | Amount | IssueDate "));
    for (int column = 0; column < 6; ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

// One transaction; the message only when the clearance was recorded. A notice cleared meanwhile at
// another workstation is said so, and the list shows it cleared.
void frmClearPatient::cmdSave_Click()
{
    // This guards a call while Save is disabled, such as for an already cleared notice or when
    // none was found.
    if (!m_clearable) {
        return;
    }
    bool recorded = false;
    {
        ui::WaitCursor hourglass;
        // The transaction runs with the current operator's code and the remarks as typed.
        recorded = DischargeClearance(*gConnection)
                       .clear(txtAdmNo->text(), gSession->employeecode(), txtClearRemarks->text());
    }
    ui::message(recorded ? QStringLiteral("Patient has been cleared for discharge.")
                         : QStringLiteral("This patient has already been cleared for discharge."),
                ui::Buttons::OK, ui::Icon::Information);
    // Both outcomes close the window and bring the list back.
    finish();
}

void frmClearPatient::cmdIgnore_Click()
{
    finish();
}

void frmClearPatient::finish()
{
    // openModal reads this flag after showModal returns.
    m_showListAgain = true;
    unload();
}

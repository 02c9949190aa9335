// The late-charge entry window: its design, its load, the list of earlier charges and what its save
// sends.
#include "inpatient/frmReceivableEntry.h"

#include "core/Globals.h"
#include "inpatient/RequestLoader.h"
#include "platform/db/Recordset.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

namespace {

const QString MessageTitle = QStringLiteral("Message");

RequestWindow::Design design()
{
    RequestWindow::Design design;
    design.caption = QStringLiteral("Receivable");
    design.banner = QStringLiteral("Recievable Entry");
    design.legend = QStringLiteral("Dept. Codes :\nNU - Nuclear Medicine\nMD/FN - Professional Fee / Readers Fee ");
    design.checksTypedDoctorCode = true;
    design.slipNumberOnSecondLine = true;
    design.opensLineEditor = false;
    design.printsSlip = false;
    return design;
}

} // namespace

frmReceivableEntry::frmReceivableEntry()
    : RequestWindow(design())
{
    resetOnUnload(PatientType);
    resetOnUnload(PatIdNum);
    resetOnUnload(m_openedIdNum);
    resetOnUnload(m_roomClass);
    resetOnUnload(m_accountNumber);
}

ChargeGrid::Rules frmReceivableEntry::gridRules()
{
    return ChargeGrid::Rules::lateCharge([this] { return m_roomClass; });
}

// The admission's earlier charges, below the lines being entered.
void frmReceivableEntry::addFrames(QWidget *content, QVBoxLayout *layout)
{
    QGroupBox *previous = fraPrevious.bind(new QGroupBox(QStringLiteral("List Of Previous Charges"), content));
    auto *previousLayout = new QVBoxLayout(previous);
    ui::FlexGrid *charges = grdPrevious.bind(new ui::FlexGrid(previous));
    charges->setMinimumHeight(120);
    previousLayout->addWidget(charges);
    layout->addWidget(previous, 1);
}

void frmReceivableEntry::addButtons(QWidget *content, QHBoxLayout *row)
{
    QPushButton *list = cmdListCharges.bind(new QPushButton(QStringLiteral("View List Of Charges"), content));
    QPushButton *cancel = cmdCancel.bind(new QPushButton(QStringLiteral("Cancel Charges"), content));
    // Charges are cancelled through the request cancellation, not here: the button shows, disabled.
    cancel->setEnabled(false);
    for (QPushButton *button : {list, cancel}) {
        button->setMinimumWidth(110);
        row->addWidget(button);
    }
    // The list reads no line: an entry being typed in the grid stays as it is.
    ui::setCommitsCellEditor(list, false);
    connect(list, &QPushButton::clicked, this, ui::guarded(this, &frmReceivableEntry::cmdListCharges_Click));
}

// ---- loading ----

void frmReceivableEntry::Form_Load()
{
    m_openedIdNum = PatIdNum;
    txtGross->setText(QStringLiteral("0"));
    move(0, 0);
    // A load that fails opens no window: the failure is reported and nothing half-loaded stays.
    try {
        if (!loadAdmission()) {
            unload();
            return;
        }
        InitPackageGrid();
    } catch (...) {
        forceUnload();
        throw;
    }
}

bool frmReceivableEntry::loadAdmission()
{
    const std::optional<ShownAdmission> admission
        = PatientType == QLatin1String("I") ? showAdmission(m_openedIdNum) : std::nullopt;
    if (!admission) {
        ui::message(QStringLiteral("Admission No. '%1' cannot be opened, so no late charge can be entered for it.")
                        .arg(m_openedIdNum),
                    ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return false;
    }
    m_accountNumber = admission->accountNumber;
    const std::optional<QString> roomClass = RequestLoader(*gConnection).knownRoomClass(txtRoom->text());
    if (!roomClass) {
        ui::message(QStringLiteral("Room '%1' of Admission No. '%2' is not in the room table, so its exams cannot be "
                                   "priced.")
                        .arg(txtRoom->text(), m_openedIdNum),
                    ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return false;
    }
    m_roomClass = *roomClass;
    return true;
}

// ---- earlier charges ----

void frmReceivableEntry::cmdListCharges_Click()
{
    ListPreviousCharges();
}

void frmReceivableEntry::ListPreviousCharges()
{
    static const QList<int> widths {20, 800, 950, 950, 4000, 500, 1000, 2500, 2500};
    ui::FlexGrid *grid = grdPrevious.get();
    grid->Clear();
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(QStringLiteral(
        " | Department | Code | ChargeSlip #| Particular | Price | Quantity | Amount | Transdate | UserName "));
    grid->setCols(int(widths.size()));
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
    db::Recordset charges;
    {
        ui::WaitCursor hourglass;
        charges = RequestLoader(*gConnection).previousCharges(txtIdNum->text());
    }
    const bool found = charges.RecordCount() > 0;
    grid->setDataSource(charges);
    charges.Close();
    grid->setEnabled(found);
    if (found) {
        grid->setRow(1);
    }
}

// ---- save ----

void frmReceivableEntry::prepareSave(RequestSave::Request &request)
{
    // A request with package lines takes its stock location from its medicine and supply lines.
    if (gIsPackage) {
        chargeGrid().SetStockLocation();
    }
    request.mode = RequestSave::Mode::LateCharge;
    // Every row of the save carries the admission the window was opened and loaded for.
    request.patIdNum = m_openedIdNum;
    request.idNum = m_openedIdNum;
}

// The late-charge entry prints no slip.
void frmReceivableEntry::prepareSlip(ChargeSlipPrint::Slip &slip)
{
    Q_UNUSED(slip)
}

// The pending ward requests.
#include "outpatient/frmNurseCommunication.h"

#include "core/Globals.h"
#include "core/RightsGate.h"
#include "inpatient/RequestLoader.h"
#include "inpatient/WardRequestStatus.h"
#include "inpatient/frmRequest.h"
#include "outpatient/OutRequestEntry.h"
#include "outpatient/PendingRequestAlert.h"
#include "outpatient/PendingWork.h"
#include "outpatient/frmOutRequest.h"
#include "platform/db/Recordset.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Columns of the list.
enum Column {
    // Indexes of grid columns, matching the titles in LoadPendingRequests: column 0 is the blank
    // leading title, so " | RequestDate | Adm.No. | ..." puts Adm.No. at 2, ExamCode at 5 and
    // Classification at 12.
    ColIdNum = 2,
    ColPatientName = 3,
    ColExamCode = 5,
    ColExamDescription = 6,
    ColRemarks = 7,
    ColUserID = 8,
    ColPatientType = 9,
    ColRequestNum = 10,
    ColClassification = 12,
};

const QString MessageTitle = QStringLiteral("Message");
// The list holds the department's requests only.
const QString ListDepartment = QStringLiteral("NU");

// The request window that charges a ward request of the patient type: processing or revoking the
// request asks that window's right.
QString requestWindow(const QString &patientType)
{
    // Trimmed first, so a padded "I " still picks frmRequest; every other value, "O" or empty
    // included, picks frmOutRequest.
    return patientType.trimmed() == QLatin1String("I") ? QStringLiteral("frmRequest") : QStringLiteral("frmOutRequest");
}

} // namespace

frmNurseCommunication::frmNurseCommunication()
{
    setWindowTitle(QStringLiteral("Nurse Communication File"));
    // Alert returns to null when the list unloads, so an opener must set it again before each load
    // for the alert to be recounted.
    resetOnUnload(Alert);
}

void frmNurseCommunication::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *heading = new QLabel(QStringLiteral("Process Nurse Communication Requests"), content);
    heading->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(heading);
    layout->addWidget(new QLabel(
        QStringLiteral("Double-Click the name of the patient in the table to process the request."), content));

    auto *frame = new QGroupBox(QStringLiteral("List of Pending Requests"), content);
    auto *frameLayout = new QVBoxLayout(frame);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(frame));
    frameLayout->addWidget(grid);
    layout->addWidget(frame, 1);
    m_list = std::make_unique<PendingListGrid>(*grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnProcess.bind(new QPushButton(QStringLiteral(" &Process"), content)));
    buttons->addWidget(btnCancel.bind(new QPushButton(QStringLiteral(" &Revoke"), content)));
    buttons->addWidget(btnClose.bind(new QPushButton(QStringLiteral(" &Close"), content)));
    layout->addLayout(buttons);
    resize(900, 480);

    // A double-click runs the same path as Process, rights and status checks included.
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &frmNurseCommunication::grdTable_DblClick));
    connect(btnProcess.peek(), &QPushButton::clicked, this,
            ui::guarded(this, &frmNurseCommunication::btnProcess_Click));
    connect(btnCancel.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmNurseCommunication::btnCancel_Click));
    connect(btnClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmNurseCommunication::btnClose_Click));
}

void frmNurseCommunication::Form_Load()
{
    LoadPendingRequests();
}

void frmNurseCommunication::LoadPendingRequests()
{
    static const QString titles = QStringLiteral(" | RequestDate | Adm.No. | Patient Name | Room ID | ExamCode | Exam "
                                                 "Description | Remarks | UserID | PatientType | RequestNum | "
                                                 "HospNum | Classification");
    // Thirteen widths for the thirteen titles, the first (100) for the blank leading column.
    static const QList<int> widths {100, 1100, 900, 2000, 800, 800, 2000, 1200, 900, 800, 900, 1000, 500};
    db::Recordset rows = PendingWork(*gConnection).wardRequests();
    m_list->show(rows, titles, widths);
    rows.Close();
    // Process and Revoke work only while the list has at least one record; an empty list disables
    // both.
    btnProcess->setEnabled(m_list->records() > 0);
    btnCancel->setEnabled(m_list->records() > 0);
}

void frmNurseCommunication::btnProcess_Click()
{
    // No chosen row: nothing happens and no message is shown.
    const std::optional<int> row = m_list->chosenRow();
    if (!row) {
        return;
    }
    const QString type = m_list->text(*row, ColPatientType).trimmed();
    // A row whose type is neither "I" nor "O" after trimming is ignored without a message.
    if (type != QLatin1String("I") && type != QLatin1String("O")) {
        return;
    }
    // The rights check runs first, so a refused window never queries the request's status; a false
    // stillWaiting has already reloaded the list, so the row index is not used again.
    if (!RightsGate::admitsWindow(requestWindow(type))
        || !stillWaiting(*row, QStringLiteral("Nothing was opened: the list shows the requests still pending."))) {
        return;
    }
    if (type == QLatin1String("I")) {
        processInPatient(*row);
    } else {
        processOutPatient(*row);
    }
}

bool frmNurseCommunication::stillWaiting(int row, const QString &ending)
{
    // The request is identified by type, number, request number, the NU department, exam code and
    // exam description, all read from the row before any reload.
    const WardRequestStatus::Item item {m_list->text(row, ColPatientType).trimmed(),
                                        m_list->text(row, ColIdNum),
                                        m_list->text(row, ColRequestNum),
                                        ListDepartment,
                                        m_list->text(row, ColExamCode),
                                        m_list->text(row, ColExamDescription)};
    const WardRequestStatus::State state = WardRequestStatus(*gConnection).state(item);
    // Only Waiting passes. Any other state is reported with the caller's ending and the list is
    // reloaded, which makes the caller's row index stale: callers return at once on false.
    if (state == WardRequestStatus::State::Waiting) {
        return true;
    }
    ui::message(WardRequestStatus::message({{item, state}}, ending), ui::Buttons::OK, ui::Icon::Exclamation,
                MessageTitle);
    LoadPendingRequests();
    return false;
}

// The admission must exist. A request window open modeless with another ward request keeps it: it
// comes forward instead.
void frmNurseCommunication::processInPatient(int row)
{
    const QString idNum = m_list->text(row, ColIdNum);
    // With no gPersonLookup the admission cannot be opened, so it is reported as missing too.
    if (!gPersonLookup || !gPersonLookup->Admission().OpenAdmission(idNum)) {
        ui::message(QStringLiteral("There is no admission numbered '%1'.").arg(idNum.trimmed()), ui::Buttons::OK,
                    ui::Icon::Exclamation, MessageTitle);
        return;
    }
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    // A request window already open modeless keeps its own request: this list closes and that
    // window comes forward, and the row's values are not passed to it.
    if (form.isOpenModeless()) {
        unload();
        form.bringForwardIfOpen();
        return;
    }
    // Set before load, because the request window reads these members while it loads.
    form.PatIdNum = idNum;
    form.CashBasis = false;
    form.PatientType = QStringLiteral("I");
    form.NurseCommnunication = true;
    form.RequestingNurse = m_list->text(row, ColUserID);
    form.NursingRemarks = m_list->text(row, ColRemarks);
    form.Classification = m_list->text(row, ColClassification);
    // This list unloads before the request window loads, so its Form_Unload recounts the alert
    // first.
    unload();
    form.load();
    // load can end without the window loaded; it is shown only if it did load.
    if (form.isLoaded()) {
        form.show();
    }
}

void frmNurseCommunication::processOutPatient(int row)
{
    const QString idNumber = m_list->text(row, ColIdNum);
    // Checked here as well, so a missing visit leaves this list open with the message instead of
    // closing it.
    if (!RequestLoader(*gConnection).outPatientVisit(idNumber)) {
        ui::message(QStringLiteral("There is no out-patient visit numbered '%1'.").arg(idNumber.trimmed()),
                    ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return;
    }
    frmOutRequest &form = ui::DefaultInstance<frmOutRequest>();
    if (form.isOpenModeless()) {
        unload();
        form.bringForwardIfOpen();
        return;
    }
    // Read into locals before unload, so nothing from the grid is needed once this form has
    // closed.
    const QString nurse = m_list->text(row, ColUserID);
    const QString remarks = m_list->text(row, ColRemarks);
    unload();
    OutRequestEntry::openWardRequest(idNumber, nurse, remarks);
}

void frmNurseCommunication::grdTable_DblClick()
{
    btnProcess_Click();
}

// Revokes at once, and says what the revoke did: a request processed or revoked meanwhile is not revoked.
void frmNurseCommunication::btnCancel_Click()
{
    const std::optional<int> row = m_list->chosenRow();
    if (!row) {
        return;
    }
    // Unlike Process, the type is not limited to "I" and "O" here: any other type asks
    // frmOutRequest's right.
    if (!RightsGate::admitsWindow(requestWindow(m_list->text(*row, ColPatientType)))) {
        return;
    }
    const QString idNum = m_list->text(*row, ColIdNum).trimmed();
    const QString requestNum = m_list->text(*row, ColRequestNum).trimmed();
    // Zero revoked rows means the request no longer matched anything pending.
    if (PendingWork(*gConnection).revokeWardRequest(idNum, requestNum) == 0) {
        // Processed or revoked on another workstation since the list was read: nothing was revoked.
        if (stillWaiting(*row, QStringLiteral("Nothing was revoked."))) {
            // stillWaiting returned true although nothing was revoked, so the status still reads
            // Waiting: this message and the reload come from here, while on false stillWaiting
            // already did both.
            ui::message(QStringLiteral("The request %1 is no longer pending; nothing was revoked.").arg(requestNum),
                        ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
            LoadPendingRequests();
        }
        return;
    }
    ui::message(QStringLiteral("Requested procedure successfully revoked."), ui::Buttons::OK, ui::Icon::Information,
                MessageTitle);
    // Reloaded so the revoked row leaves the list and the buttons follow the remaining count.
    LoadPendingRequests();
}

void frmNurseCommunication::btnClose_Click()
{
    unload();
}

// However the list closes, the main window's alert follows what is still pending.
void frmNurseCommunication::Form_Unload(int &cancel)
{
    // Unloading is never cancelled here.
    Q_UNUSED(cancel)
    if (!Alert) {
        return;
    }
    // Suspended before the count and set again at the end on every path, a failed query included.
    Alert->suspendPendingAlert();
    bool pending = false;
    try {
        db::Recordset rows = PendingWork(*gConnection).wardRequests();
        // A recordset whose State() is 0, or one with no records, counts as nothing pending.
        pending = rows.State() != 0 && rows.RecordCount() > 0;
        rows.Close();
    } catch (const std::exception &e) {
        // On failure the message is shown and pending stays false, so the alert is cleared instead
        // of being left suspended.
        ui::message(QString::fromUtf8(e.what()), ui::Buttons::OK, ui::Icon::Critical);
    }
    Alert->setPendingAlert(pending);
}

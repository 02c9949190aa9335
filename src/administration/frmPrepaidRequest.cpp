// The prepaid request list.
#include "administration/frmPrepaidRequest.h"

#include "administration/PrepaidRequests.h"
#include "administration/frmRequestForm.h"
#include "core/Globals.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

// Only the title is set here; the widgets are built in setupUi and the list is read in Form_Load.
frmPrepaidRequest::frmPrepaidRequest()
{
    setWindowTitle(QStringLiteral("Requests From Prepaid"));
}

// Builds the header, the pending grid and the Select and Exit buttons; nothing is read from the
// database here.
void frmPrepaidRequest::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *header = lblHeader.bind(new QLabel(QStringLiteral("Prepaid Pending Requests"), content));
    header->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(header);
    ui::FlexGrid *grid = grdPendingList.bind(new ui::FlexGrid(content));
    layout->addWidget(grid, 1);
    // The list takes the keys from the start: arrows choose a request, Enter selects it.
    grid->setFocus();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPending.bind(new QPushButton(QStringLiteral("&Select"), content)));
    buttons->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("E&xit"), content)));
    layout->addLayout(buttons);
    resize(980, 420);

    // A double-click on the grid and the Select button both go to grdPendingList_DblClick, so the
    // mouse and the button pick a request the same way.
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &frmPrepaidRequest::grdPendingList_DblClick));
    connect(cmdPending.peek(), &QPushButton::clicked, this,
            ui::guarded(this, &frmPrepaidRequest::grdPendingList_DblClick));
    connect(cmdClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmPrepaidRequest::cmdClose_Click));
}

void frmPrepaidRequest::Form_Load()
{
    // This is the first of two reads of the list; grdPendingList_DblClick reads it again after the
    // request form closes.
    loadPendingList();
}

// Nothing pending: the message, then the window closes once the handler that read the list is over.
void frmPrepaidRequest::loadPendingList()
{
    ui::WaitCursor hourglass;
    db::Recordset pending = PrepaidRequests(*gConnection).pending(gRevenueID);
    ui::FlexGrid *grid = grdPendingList.get();
    // A recordset that is not open (State 0) and one with no rows both count as nothing pending.
    // The grid keeps its fixed rows plus one empty line, so a later pick on that line finds an
    // empty key.
    if (pending.State() == 0 || pending.RecordCount() < 1) {
        grid->Clear();
        grid->setRows(grid->FixedRows() + 1);
        ui::message(QStringLiteral("All requests have been processed."), ui::Buttons::OK, ui::Icon::Information,
                    QStringLiteral("Prepaid Requests"));
        // The unload is deferred with a zero-delay timer until control is back in the event loop,
        // so the window does not close while Form_Load or the double-click handler that called
        // this is still running.
        QTimer::singleShot(0, this, [this] { unload(); });
        return;
    }
    grid->setDataSource(pending);
    FormatPendingGrid();
    pending.Close();
}

void frmPrepaidRequest::FormatPendingGrid()
{
    // There is one width for each of the first 13 columns, and a width of 0 hides column 8. The
    // loop stops at 13 or at the grid's column count, whichever is less: a list of 10 columns gets
    // widths only for columns 0 to 9.
    static const int widths[] = {1000, 1000, 1500, 1500, 1000, 800, 1500, 1000, 0, 1500, 800, 800, 1500};
    ui::FlexGrid *grid = grdPendingList.get();
    for (int column = 0; column < 13 && column < grid->Cols(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

void frmPrepaidRequest::grdPendingList_DblClick()
{
    ui::FlexGrid *grid = grdPendingList.get();
    const int row = grid->RowSel();
    // The selected row must be a data row below the fixed rows and inside the grid, and the grid
    // must be wide enough to hold KeyColumn. With one fixed row, a selection on row 0 gives no key
    // and shows the message.
    const bool onLine = row >= grid->FixedRows() && row < grid->Rows() && grid->Cols() > PrepaidRequests::KeyColumn;
    const QString key = onLine ? grid->TextMatrix(row, PrepaidRequests::KeyColumn).trimmed() : QString();
    if (key.isEmpty()) {
        ui::message(QStringLiteral("Request not valid for printing."), ui::Buttons::OK, ui::Icon::Information,
                    QStringLiteral("Message"));
        return;
    }
    // An empty optional means no request form matches the key.
    const std::optional<PrepaidPatient> patient = PrepaidRequests(*gConnection).patient(key);
    if (!patient) {
        ui::message(QStringLiteral("Request Form not found!"), ui::Buttons::OK, ui::Icon::Information,
                    QStringLiteral("No Request Form"));
        return;
    }
    // The numbers must be set before showModal, because the form's Form_Load uses them to read its
    // exams. The request's reference number goes in both as the CS number and into txtRefNum. The
    // admission box gets the id number, and the town box gets the province.
    frmRequestForm &form = ui::DefaultInstance<frmRequestForm>();
    form.setIdNumber(patient->idNum);
    form.setCSNumber(patient->refNum);
    form.txtRefNum->setText(patient->refNum);
    form.txtHospNum->setText(patient->hospNum);
    form.txtPatientName->setText(patient->patientName);
    form.txtAge->setText(patient->age);
    form.txtSex->setText(patient->sex);
    form.txtRoomNum->setText(patient->roomId);
    form.txtRoomClass->setText(patient->roomClassId);
    form.txtAdmNum->setText(patient->idNum);
    form.txtHouse->setText(patient->houseStreet);
    form.txtBarangay->setText(patient->barangay);
    form.txtZipCode->setText(patient->zipCode);
    form.txtTown->setText(patient->province);
    form.txtPhysician->setText(patient->doctorName);
    ui::showModal(form);
    // What the form printed is no longer pending.
    loadPendingList();
}

void frmPrepaidRequest::cmdClose_Click()
{
    unload();
}

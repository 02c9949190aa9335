// The prepaid request form window.
#include "administration/frmRequestForm.h"

#include "administration/PrepaidRequestForm.h"
#include "core/Globals.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

frmRequestForm::frmRequestForm()
{
    setWindowTitle(QStringLiteral("Print Request Form for Prepaid Requests"));
    // Both numbers set by the caller are handed to resetOnUnload. setCSNumber and setIdNumber must
    // be called again before each showing.
    resetOnUnload(m_csNumber);
    resetOnUnload(m_idNumber);
}

void frmRequestForm::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *header = lblHeader.bind(new QLabel(QStringLiteral("Print Request Form"), content));
    header->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(header);

    // Each box on this form is a display box bound to its control: the patient details are filled
    // in by the caller, not typed here.
    const auto box = [](ui::Control<ui::TextBox> &control, QWidget *parent) {
        return ui::displayBox(control.bind(new ui::TextBox(parent)));
    };
    auto *patient = fraPatient.bind(new QGroupBox(QStringLiteral("Patient's Info"), content));
    auto *patientGrid = new QGridLayout(patient);
    ui::addField(patientGrid, 0, 0, QStringLiteral("Admission # :"), box(txtAdmNum, patient));
    ui::addField(patientGrid, 0, 2, QStringLiteral("Hospital     # :"), box(txtHospNum, patient));
    ui::addField(patientGrid, 0, 4, QStringLiteral("Age :"), box(txtAge, patient));
    // The name and, below it, the physician each span three columns of the grid.
    ui::addField(patientGrid, 1, 0, QStringLiteral("Name :"), box(txtPatientName, patient), 3);
    ui::addField(patientGrid, 1, 4, QStringLiteral("Sex :"), box(txtSex, patient));
    ui::addField(patientGrid, 2, 0, QStringLiteral("Room Num. :"), box(txtRoomNum, patient));
    ui::addField(patientGrid, 2, 2, QStringLiteral("Classification :"), box(txtRoomClass, patient));
    ui::addField(patientGrid, 3, 0, QStringLiteral("Charge Slip # :"), box(txtCSNum, patient));
    ui::addField(patientGrid, 3, 2, QStringLiteral("O.R. Number  :"), box(txtRefNum, patient));
    ui::addField(patientGrid, 4, 0, QStringLiteral("Requesting Physician:"), box(txtPhysician, patient), 3);
    layout->addWidget(patient);

    auto *address = fraAddress.bind(new QGroupBox(QStringLiteral("Address"), content));
    auto *addressGrid = new QGridLayout(address);
    ui::addField(addressGrid, 0, 0, QStringLiteral("St./House No."), box(txtHouse, address), 3);
    ui::addField(addressGrid, 1, 0, QStringLiteral("Barangay"), box(txtBarangay, address), 3);
    ui::addField(addressGrid, 2, 0, QStringLiteral("Town/Province"), box(txtZipCode, address));
    // The button beside the zip code does nothing: the address is the caller's, not to be changed.
    auto *town = cmdTown.bind(new QPushButton(QStringLiteral("..."), address));
    town->setFocusPolicy(Qt::NoFocus);
    // The button sits in column 2, between the zip code and the town box in column 3.
    addressGrid->addWidget(town, 2, 2);
    addressGrid->addWidget(box(txtTown, address), 2, 3);
    layout->addWidget(address);

    auto *exams = fraExams.bind(new QGroupBox(QStringLiteral("Exams Requested"), content));
    auto *examsLayout = new QVBoxLayout(exams);
    examsLayout->addWidget(grdRequests.bind(new ui::FlexGrid(exams)));
    layout->addWidget(exams, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *print = cmdPrint.bind(new QPushButton(QStringLiteral("&Print Request Form"), content));
    // Print stays disabled until LoadRequestForm finds exams still to be done.
    print->setEnabled(false);
    buttons->addWidget(print);
    buttons->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content)));
    layout->addLayout(buttons);
    resize(820, 600);

    connect(print, &QPushButton::clicked, this, ui::guarded(this, &frmRequestForm::cmdPrint_Click));
    connect(cmdClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmRequestForm::cmdClose_Click));
}

void frmRequestForm::Form_Load()
{
    // This runs after the caller has set both numbers; the exam read depends on them.
    LoadRequestForm();
}

// The exams still to be done; a request with none is refused, telling a request that no longer
// exists from one whose exams all have a result. The window then closes once the handler is over.
void frmRequestForm::LoadRequestForm()
{
    PrepaidRequestForm form(*gConnection);
    db::Recordset exams = form.exams(m_idNumber, m_csNumber);
    if (exams.State() == 0 || exams.RecordCount() < 1) {
        // No exams can mean two things: the request still exists but all its exams have results,
        // or there is no such request.
        if (form.exists(m_idNumber, m_csNumber)) {
            ui::message(QStringLiteral("Sorry, but you cannot print requests with result."), ui::Buttons::OK,
                        ui::Icon::Information, QStringLiteral("Request with Result cannot be printed"));
        } else {
            ui::message(QStringLiteral("Request Form not found!"), ui::Buttons::OK, ui::Icon::Information,
                        QStringLiteral("No Request Form"));
        }
        // The unload waits for the event loop, so Form_Load returns first. The caller's showModal
        // then returns, and the prepaid list is read again.
        QTimer::singleShot(0, this, [this] { unload(); });
        return;
    }
    grdRequests->setDataSource(exams);
    FormatRequestGrid();
    exams.Close();
    // The charge-slip box is filled only once exams have been found, and cmdPrint_Click reads the
    // number to print from this box.
    txtCSNum->setText(m_csNumber);
    cmdPrint->setEnabled(true);
}

void frmRequestForm::FormatRequestGrid()
{
    // There are ten widths, and the 0 hides column 9. The loop also stops at the grid's column
    // count, so a narrower result only gets widths for the columns it has.
    static const int widths[] = {500, 1000, 1000, 3000, 1000, 1000, 1500, 3000, 3000, 0};
    ui::FlexGrid *grid = grdRequests.get();
    for (int column = 0; column < 10 && column < grid->Cols(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

// The form goes to the printer first; only a print handed over without error marks the request.
// A form on paper needs no word; without a printer the clerk is told which PDF file holds it.
void frmRequestForm::cmdPrint_Click()
{
    report::PrintResult printed;
    {
        ui::WaitCursor hourglass;
        // The hourglass covers only the print call and ends before any message is shown.
        printed = PrepaidRequestForm(*gConnection).print(txtCSNum->text(), gSession->employeename());
    }
    // The sentence is built around the words "the request form".
    const QString where = printed.sentence(QStringLiteral("the request form"));
    if (!where.isEmpty()) {
        ui::message(where, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
    }
}

void frmRequestForm::cmdClose_Click()
{
    // Closing here runs the form's unload.
    unload();
}

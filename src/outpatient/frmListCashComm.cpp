// The cash patients with receipts.
#include "outpatient/frmListCashComm.h"

#include "core/Globals.h"
#include "core/RightsGate.h"
#include "inpatient/frmRequest.h"
#include "lookup/clsCashPatientSearch.h"
#include "lookup/clsRegularPatientSearch.h"
#include "outpatient/OutRequestEntry.h"
#include "outpatient/PendingWork.h"
#include "platform/db/Recordset.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Columns of the list.
enum Column {
    // Column 0 holds the blank leading title, so ColOrNumber 1 is "OrNumber" and
    // ColRequestingDoctor 8 is the last titled column.
    ColOrNumber = 1,
    ColPatientName = 2,
    ColDoctorID = 7,
    ColRequestingDoctor = 8,
    ColHospNum = 9, // the receipt's patient: not shown
};

// These values follow the order in which Form_Load adds cmbSearch's items, so listIndex maps
// straight onto them: Walk-In 0, OPD Charge 1, Confined Patient 2.
enum Category { WalkIn, OPDCharge, ConfinedPatient };

} // namespace

// The list shows the receipts as it opens: Down waits for one to choose.
frmListCashComm::frmListCashComm()
    : SearchListForm({.downWaitsForRows = true})
{
    setWindowTitle(QStringLiteral("List of Cash Patients with ORNumber"));
}

void frmListCashComm::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *heading = new QLabel(QStringLiteral("List of Cash Patient "), content);
    heading->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(heading);

    ui::FlexGrid *grid = addList(layout, content);
    // m_list wraps the grid from addList and is made here in setupUi, before Form_Load fills it
    // with LoadCashPatients.
    m_list = std::make_unique<PendingListGrid>(*grid);

    auto *searchRow = new QHBoxLayout;
    ui::TextBox *search = addSearch(searchRow, content);
    addSelectClose(searchRow, content);
    layout->addLayout(searchRow);
    resize(860, 480);
    finishSearchList();
    search->setFocus();
}

void frmListCashComm::Form_Load()
{
    cmbSearch->addItem(QStringLiteral("Walk-In"));
    cmbSearch->addItem(QStringLiteral("OPD Charge"));
    cmbSearch->addItem(QStringLiteral("Confined Patient"));
    // Walk-In is the category chosen when the list opens.
    cmbSearch->setListIndex(WalkIn);
    LoadCashPatients();
}

void frmListCashComm::LoadCashPatients()
{
    static const QString titles = QStringLiteral(
        " | OrNumber | PatientName | Exam | TransDate | Amount | UserID | DoctorID | Requesting Doctor ");
    // Ten widths for nine titles: index 9 (ColHospNum) has width 0, so the receipt's hospital
    // number is held in each row without being seen.
    static const QList<int> widths {100, 1000, 2000, 2000, 1500, 1100, 1000, 900, 2000, 0};
    ui::WaitCursor hourglass;
    db::Recordset rows = PendingWork(*gConnection).cashReceipts(txtSearch->text());
    m_list->show(rows, titles, widths);
    // Select reads the chosen row through m_list->text, not through this recordset, which is
    // closed here.
    rows.Close();
    // Select is enabled only when at least one receipt is listed; for example, a search finding 0
    // rows disables it.
    cmdSelect->setEnabled(m_list->records() > 0);
}

// A search that finds nothing leaves the list empty and says so.
void frmListCashComm::search()
{
    LoadCashPatients();
    if (m_list->records() == 0) {
        ui::message(QStringLiteral("No receipt was found."), ui::Buttons::OK, ui::Icon::Information,
                    QStringLiteral("Message"));
    }
}

// A receipt line without a patient name gives no search text: the picker opens on the whole list.
void frmListCashComm::cmdSelect_Click()
{
    // With no row chosen, Select does nothing.
    const std::optional<int> row = m_list->chosenRow();
    if (!row) {
        return;
    }
    const Receipt receipt {m_list->text(*row, ColOrNumber), m_list->text(*row, ColPatientName),
                           m_list->text(*row, ColHospNum), m_list->text(*row, ColDoctorID),
                           m_list->text(*row, ColRequestingDoctor)};
    // The category comes from the combo box, not from the receipt; an index outside the three
    // opens nothing.
    switch (cmbSearch->listIndex()) {
    case WalkIn:
        OpenWalkInCashEntry(receipt);
        break;
    case OPDCharge:
        OpenRegularCashEntry(receipt);
        break;
    case ConfinedPatient:
        OpenConfinedCashEntry(receipt);
        break;
    default:
        break;
    }
}

bool frmListCashComm::confirmPatient(const Receipt &receipt, const QString &hospitalNumber, const QString &lastName,
                                     const QString &firstName)
{
    // Whether the receipt matches is decided by PendingWork::receiptIsPatients; here a mismatch
    // only reports the receipt's name against the chosen patient's names and number.
    if (PendingWork::receiptIsPatients(receipt.patientName, receipt.hospNum, hospitalNumber, lastName, firstName)) {
        return true;
    }
    ui::message(QStringLiteral("The receipt %1 was paid for %2, not for the patient chosen (%3, %4 - %5). "
                               "Choose the patient the receipt names.")
                    .arg(receipt.orNumber.trimmed(), receipt.patientName.trimmed(), lastName.trimmed(),
                         firstName.trimmed(), hospitalNumber.trimmed()),
                ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
    return false;
}

namespace {

// The out-patient categories differ only by their search service.
template<class Search>
bool openOutPatientCash(const QString &orNumber, const QString &patientName,
                        const std::function<bool(const Search &)> &confirm, const std::function<void()> &closeList,
                        const QString &doctorCode, const QString &doctorName)
{
    // The rights check comes first, so an operator not admitted to frmOutRequest sees no picker at
    // all.
    if (!RightsGate::admitsWindow(QStringLiteral("frmOutRequest"))) {
        return false;
    }
    Search search;
    // The picker opens on search text drawn from the receipt's name; confirm runs only after a
    // patient was chosen, and a false answer from either step leaves the list open.
    if (!search.ValidatePatient(PendingWork::nameSearchText(patientName), true) || !confirm(search)) {
        return false;
    }
    CashPatient patient;
    patient.hospitalNumber = search.HospitalNumber();
    patient.age = search.Age();
    patient.birthDate = search.BirthDate();
    patient.lastName = search.LastName();
    patient.firstName = search.FirstName();
    patient.middleName = search.MiddleName();
    patient.sex = search.Sex();
    patient.doctorCode = doctorCode;
    patient.doctorName = doctorName;
    // The list closes before the cash request entry opens with the receipt number.
    closeList();
    OutRequestEntry::openCash(orNumber, patient);
    return true;
}

} // namespace

bool frmListCashComm::OpenWalkInCashEntry(const Receipt &receipt)
{
    // Walk-in receipts are confirmed in the cash patient picker.
    return openOutPatientCash<clsCashPatientSearch>(
        receipt.orNumber, receipt.patientName,
        [&receipt](const clsCashPatientSearch &s) {
            return confirmPatient(receipt, s.HospitalNumber(), s.LastName(), s.FirstName());
        },
        [this] { unload(); }, receipt.doctorCode, receipt.doctorName);
}

bool frmListCashComm::OpenRegularCashEntry(const Receipt &receipt)
{
    // OPD Charge receipts are confirmed in the regular patient picker instead.
    return openOutPatientCash<clsRegularPatientSearch>(
        receipt.orNumber, receipt.patientName,
        [&receipt](const clsRegularPatientSearch &s) {
            return confirmPatient(receipt, s.HospitalNumber(), s.LastName(), s.FirstName());
        },
        [this] { unload(); }, receipt.doctorCode, receipt.doctorName);
}

// The request window is told the admission and its room class before its boxes are written, so the
// load looks the admission up itself; the boxes then hold what the picker chose.
bool frmListCashComm::OpenConfinedCashEntry(const Receipt &receipt)
{
    if (!RightsGate::admitsWindow(QStringLiteral("frmRequest"))) {
        return false;
    }
    // The confined picker depends on the global imaging lookup, so its absence is thrown as a
    // logic error rather than reported to the operator.
    if (!gImagingLookup) {
        throw std::logic_error("The imaging lookup is not set up.");
    }
    // The picker lists admitted patients only, with the receipt's name as the search text; no
    // patient chosen returns false with the list still open.
    if (!gImagingLookup->PatientListing(PendingWork::nameSearchText(receipt.patientName),
                                        Corvane_Imaging::clsImagingLookup::ListAdmittedPatients, true)) {
        return false;
    }
    const Corvane_Imaging::clsPatientRecord record = gImagingLookup->Inpatient();
    if (!confirmPatient(receipt, record.HospitalNumber, record.LastName, record.FirstName)) {
        return false;
    }
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    // A request window already open modeless is not given this receipt: the list closes, that
    // window comes forward, and the answer is false.
    if (form.isOpenModeless()) {
        unload();
        form.bringForwardIfOpen();
        return false;
    }
    form.CashOrNum = receipt.orNumber;
    form.CashBasis = true;
    form.NurseCommnunication = false;
    form.PatientType = QStringLiteral("I");
    form.PatIdNum = record.IdNumber;
    // The room class is set before fillCashPatient and written again after it, so the value the
    // request window keeps is the picker's room class.
    form.PatientClass = record.RoomClassID;
    form.fillCashPatient({.hospitalNumber = record.HospitalNumber,
                          .idNumber = record.IdNumber,
                          .age = record.Age,
                          .birthDate = record.BirthDate,
                          .lastName = record.LastName,
                          .firstName = record.FirstName,
                          .middleName = record.MiddleName,
                          .room = record.RoomID,
                          .sex = record.Sex,
                          .doctorCode = receipt.doctorCode,
                          .doctorName = receipt.doctorName});
    form.PatientClass = record.RoomClassID;
    // The list is unloaded before the request window is shown modally.
    unload();
    ui::showModal(form);
    return true;
}

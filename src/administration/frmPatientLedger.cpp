// The patient ledger window.
#include "administration/frmPatientLedger.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "lookup/clsOutPatientSearch.h"
#include "platform/report/Report.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// One message for both patient classes when the lookup finds no one.
const QString NotFound = QStringLiteral("Patient is not in the records.");
// The window's client area: the search fields alone, then with the ledger below them.
constexpr int WidthTwips = 11565;
// The window opens at the search height and grows to the ledger height once a patient is found;
// the width stays the same.
constexpr int SearchHeightTwips = 1710;
constexpr int LedgerHeightTwips = 9150;
// Applied after viewReport has shown the ledger.
constexpr int LedgerZoom = 85;

} // namespace

frmPatientLedger::frmPatientLedger()
{
    setWindowTitle(QStringLiteral("Patient'S Ledger"));
    // No buttons: Esc closes it as its close box does.
    setEscapeCloses(true);
}

void frmPatientLedger::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *header = lblHeader.bind(new QLabel(QStringLiteral("Patients Ledger"), content));
    header->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(header);

    auto *search = fraSearch.bind(new QGroupBox(QStringLiteral("Search Patient"), content));
    auto *grid = new QGridLayout(search);
    ui::ComboBox *patientClass = cmbPatientClass.bind(new ui::ComboBox(search));
    patientClass->addItem(QStringLiteral("Inpatient"));
    patientClass->addItem(QStringLiteral("Outpatient"));
    // No class is chosen at first; Enter then does nothing and shows no message until a class is
    // picked.
    patientClass->setListIndex(-1);
    ui::addField(grid, 0, 0, QStringLiteral("Patient Class"), patientClass);
    ui::TextBox *number = txtIdNum.bind(new ui::TextBox(search));
    number->setKeyRules(ui::KeyRule::UpperCase);
    // Capped at the stored admission number's width.
    number->setMaxLength(ColumnWidths::AdmissionIdNum.width);
    ui::addField(grid, 0, 2, QStringLiteral("Admission No.:"), number);
    ui::addField(grid, 0, 4, QStringLiteral("Hospital No.:"), ui::displayBox(txtHospNum.bind(new ui::TextBox(search))));
    ui::addField(grid, 1, 0, QStringLiteral("Last Name:"), ui::displayBox(txtLastName.bind(new ui::TextBox(search))));
    ui::addField(grid, 1, 2, QStringLiteral("First Name:"), ui::displayBox(txtFirstName.bind(new ui::TextBox(search))));
    ui::addField(grid, 1, 4, QStringLiteral("Middle Name:"),
                 ui::displayBox(txtMiddleName.bind(new ui::TextBox(search))));
    layout->addWidget(search);

    report::ReportView *viewer = Viewer.bind(new report::ReportView(content));
    viewer->hide();
    layout->addWidget(viewer, 1);
    // Twips are converted to pixels; the first size shows the search fields alone, with the viewer
    // hidden.
    resize(ui::toPixels(WidthTwips), ui::toPixels(SearchHeightTwips));

    connect(number, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmPatientLedger::txtIdNum_KeyPress));
}

// Enter finds the patient of the chosen class; a patient found fills the boxes, uncovers the viewer
// and shows the ledger. A number that finds no one says so and changes nothing.
void frmPatientLedger::txtIdNum_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    // The key is zeroed once Enter is handled here, whether or not a patient is found.
    keyAscii = 0;
    bool found = false;
    // Index 0 is "Inpatient" and 1 is "Outpatient", in the order setupUi added them; -1 (no class
    // chosen) returns silently.
    switch (cmbPatientClass->listIndex()) {
    case 0:
        found = findAdmission();
        break;
    case 1:
        found = findVisit();
        break;
    default:
        return;
    }
    if (!found) {
        ui::message(NotFound, ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    Viewer->show();
    resize(width(), ui::toPixels(LedgerHeightTwips));
    PrintLedger();
}

bool frmPatientLedger::findAdmission()
{
    // The admission number is trimmed before validation; the visit search at findVisit gets the
    // text untrimmed.
    if (!gPersonLookup->ValidateAdmission(txtIdNum->text().trimmed())) {
        return false;
    }
    // This reads the admission that the validation just loaded, so it must come after
    // ValidateAdmission succeeds.
    const Corvane_Lookup::clsAdmission &admission = gPersonLookup->Admission();
    txtFirstName->setText(admission.Patient.FirstName);
    txtLastName->setText(admission.Patient.LastName);
    txtMiddleName->setText(admission.Patient.MiddleName);
    // The values PrintLedger hands to the report are built from the admission and the company
    // globals.
    m_values = PatientLedger::ofAdmission(admission, gCompany, gAddress1);
    // The box is replaced with the number as the lookup holds it.
    txtIdNum->setText(admission.IdNumber);
    txtHospNum->setText(admission.HospitalNumber);
    return true;
}

bool frmPatientLedger::findVisit()
{
    clsOutPatientSearch visit;
    if (!visit.ValidatePatient(txtIdNum->text())) {
        return false;
    }
    // The boxes are filled first because ofVisit reads the number and names back from them.
    txtIdNum->setText(visit.IdNumber());
    txtHospNum->setText(visit.HospitalNumber());
    txtFirstName->setText(visit.FirstName());
    txtLastName->setText(visit.LastName());
    txtMiddleName->setText(visit.MiddleName());
    m_values = PatientLedger::ofVisit(visit, txtIdNum->text(), txtLastName->text(), txtFirstName->text(),
                                      txtMiddleName->text(), gCompany, gAddress1);
    return true;
}

// The ledger is the current report only while it is handed to the viewer.
void frmPatientLedger::PrintLedger()
{
    ui::WaitCursor hourglass;
    gReport = PatientLedger::open(m_values);
    // The local pointer keeps the report alive after the global is reset, and it is what the
    // viewer gets.
    const std::shared_ptr<report::Report> ledger = gReport;
    gReport.reset();
    report::ReportView *viewer = Viewer.get();
    viewer->setReportSource(ledger);
    viewer->viewReport();
    // The zoom is set after viewReport, on the report now shown.
    viewer->setZoom(LedgerZoom);
}

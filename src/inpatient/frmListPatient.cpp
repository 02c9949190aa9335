// The in-patient list.
#include "inpatient/frmListPatient.h"

#include "core/Globals.h"
#include "inpatient/InPatientSearch.h"
#include "inpatient/frmRequest.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/SearchList.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Columns the selection reads.
constexpr int AdmissionColumn = 2;
// Columns count from the blank fixed column of the format string in FormatInPatientGrid: 2 is
// Adm.No., 4 Billed Date and 6 NucStatus, so reordering those titles means changing these numbers
// too.
constexpr int BilledDateColumn = 4;
constexpr int NucStatusColumn = 6;

const QString MessageTitle = QStringLiteral("Message");

} // namespace

frmListPatient::frmListPatient()
{
    setWindowTitle(QStringLiteral("List of Patients"));
    setEscapeCloses(true);
}

void frmListPatient::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *heading = new QLabel(QStringLiteral("Search Patient"), content);
    heading->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(heading);

    addList(layout, content);

    auto *searchRow = new QHBoxLayout;
    ui::TextBox *search = addSearch(searchRow, content);
    addSelectClose(searchRow, content);
    layout->addLayout(searchRow);
    resize(720, 480);
    // The clerk starts typing a name at once; Tab goes on to the list and its buttons.
    finishSearchList();
    search->setFocus();
}

void frmListPatient::Form_Load()
{
    // Each load starts with no result code and not valid, whatever an earlier showing of the
    // window left behind.
    m_resultCode.clear();
    m_valid = false;
    // The search kinds in the order the combo lists them; index 0 makes a last-name search the one
    // offered first.
    cmbSearch->addItem(InPatientSearch::LastName);
    cmbSearch->addItem(InPatientSearch::AdmissionNumber);
    cmbSearch->addItem(InPatientSearch::HospitalNumber);
    cmbSearch->setListIndex(0);
    // The text given through setPatientRecord shows in the search box, or an empty box when none
    // was given.
    txtSearch->setText(m_patientRecord);
    FormatInPatientGrid();
}

void frmListPatient::FormatInPatientGrid()
{
    // Eight widths, one for each column of the format string below, the blank first column
    // included.
    static const QList<int> widths {100, 1100, 1100, 2500, 1500, 1000, 1000, 1600};
    ui::FlexGrid *grid = grdTable.get();
    grid->setFormatString(
        QStringLiteral(" | Hosp.No. | Adm.No. | Patient Name | Billed Date | Charging Status | NucStatus | DcrDate "));
    // A title row and one empty row, so the grid shows its layout before any search has filled it.
    grid->setRows(2);
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

void frmListPatient::searchPatients()
{
    db::Recordset rows;
    {
        ui::WaitCursor hourglass;
        // The kind of search goes by the combo's text, which is one of the three kinds Form_Load
        // added.
        rows = InPatientSearch::of(cmbSearch->text(), txtSearch->text()).run(*gConnection);
    }
    ui::showSearchRows(*grdTable, rows, ui::noPatientFound());
    // The recordset is closed only after the grid has taken its rows from it.
    rows.Close();
}

// The account must still be open and not under cash basis, and the admission must exist.
void frmListPatient::cmdSelect_Click()
{
    ui::FlexGrid *grid = grdTable.get();
    const int row = grid->Row();
    // Any text at all in Billed Date refuses the row; only an empty cell lets the checks go on.
    if (!grid->TextMatrix(row, BilledDateColumn).isEmpty()) {
        ui::message(QStringLiteral("Patient`s account has already been closed.\r\n"
                                   "If you have charges to make, pls. notify the billing for further instructions."),
                    ui::Buttons::OK, ui::Icon::None, MessageTitle);
        return;
    }
    // The trimmed cell must equal "Not Okey" exactly to refuse; any other value, empty included,
    // passes.
    if (grid->TextMatrix(row, NucStatusColumn).trimmed() == QLatin1String("Not Okey")) {
        ui::message(QStringLiteral("Patient`s account has been placed under cash basis.\r\n"
                                   "Pls. refer to Credit and Collection Dept. for further instructions."),
                    ui::Buttons::OK, ui::Icon::None, MessageTitle);
        return;
    }
    const QString admission = grid->TextMatrix(row, AdmissionColumn).trimmed();
    // The admission is opened on the shared gAdmission before the request window is touched, so a
    // failure here leaves that window untouched.
    if (!gAdmission->OpenAdmission(admission)) {
        ui::message(QStringLiteral("No Existing Patient Found."), ui::Buttons::OK, ui::Icon::None, MessageTitle);
        return;
    }
    // The default request window is reused, so every mode member is set here: this opening is the
    // regular mode, neither cash basis nor a ward request.
    frmRequest &request = ui::DefaultInstance<frmRequest>();
    request.PatIdNum = admission;
    request.CashBasis = false;
    request.PatientType = QStringLiteral("I");
    request.NurseCommnunication = false;
    ui::showModal(request);
}

void frmListPatient::cmdClose_Click()
{
    // Closing leaves the list not valid, so it reports no selection.
    m_valid = false;
    unload();
}

// The in-patient list.
#include "inpatient/frmListPatient.h"

#include "core/Globals.h"
#include "inpatient/InPatientSearch.h"
#include "inpatient/frmRequest.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Columns the selection reads.
constexpr int AdmissionColumn = 2;
constexpr int BilledDateColumn = 4;
constexpr int NucStatusColumn = 6;

const QString MessageTitle = QStringLiteral("Message");

} // namespace

frmListPatient::frmListPatient()
{
    setWindowTitle(QStringLiteral("List of Patients"));
}

void frmListPatient::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *heading = new QLabel(QStringLiteral("Search Patient"), content);
    heading->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(heading);

    auto *frame = new QGroupBox(QStringLiteral("Patient List"), content);
    auto *frameLayout = new QVBoxLayout(frame);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(frame));
    frameLayout->addWidget(grid);
    layout->addWidget(frame, 1);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), content));
    ui::ComboBox *kind = cmbSearch.bind(new ui::ComboBox(content));
    searchRow->addWidget(kind);
    ui::TextBox *search = txtSearch.bind(new ui::TextBox(content));
    search->setKeyRules(ui::KeyRule::UpperCase);
    searchRow->addWidget(search, 1);
    QPushButton *select = cmdSelect.bind(new QPushButton(QStringLiteral("&Select"), content));
    QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content));
    searchRow->addWidget(select);
    searchRow->addWidget(close);
    layout->addLayout(searchRow);
    resize(720, 480);
    // The clerk starts typing a name at once; Tab goes on to the list and its buttons.
    setTabOrder(search, grid);
    setTabOrder(grid, select);
    setTabOrder(select, close);
    setTabOrder(close, kind);
    search->setFocus();

    connect(search, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmListPatient::txtSearch_KeyPress));
    connect(search, &ui::TextBox::KeyDown, this, ui::guarded(this, &frmListPatient::txtSearch_KeyDown));
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &frmListPatient::grdTable_DblClick));
    connect(grid, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &frmListPatient::grdTable_KeyPress));
    connect(select, &QPushButton::clicked, this, ui::guarded(this, &frmListPatient::cmdSelect_Click));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmListPatient::cmdClose_Click));
}

void frmListPatient::Form_Load()
{
    m_resultCode.clear();
    m_valid = false;
    cmbSearch->addItem(InPatientSearch::LastName);
    cmbSearch->addItem(InPatientSearch::AdmissionNumber);
    cmbSearch->addItem(InPatientSearch::HospitalNumber);
    cmbSearch->setListIndex(0);
    txtSearch->setText(m_patientRecord);
    FormatInPatientGrid();
}

void frmListPatient::FormatInPatientGrid()
{
    static const QList<int> widths {100, 1100, 1100, 2500, 1500, 1000, 1000, 1600};
    ui::FlexGrid *grid = grdTable.get();
    grid->setFormatString(
        QStringLiteral(" | Hosp.No. | Adm.No. | Patient Name | Billed Date | Charging Status | NucStatus | DcrDate "));
    grid->setRows(2);
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

void frmListPatient::SearchPatients()
{
    ui::WaitCursor hourglass;
    const InPatientSearch search = InPatientSearch::of(cmbSearch->text(), txtSearch->text());
    db::Recordset rows = gConnection->call(search.procedure, search.values);
    if (rows.State() != 0 && rows.RecordCount() > 0) {
        grdTable->setDataSource(rows);
    }
    rows.Close();
}

void frmListPatient::txtSearch_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        SearchPatients();
    }
}

void frmListPatient::txtSearch_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyDown) {
        grdTable->setRow(1);
        grdTable->setFocus();
    }
}

void frmListPatient::grdTable_DblClick()
{
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void frmListPatient::grdTable_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        grdTable_DblClick();
    }
}

// The account must still be open and not under cash basis, and the admission must exist.
void frmListPatient::cmdSelect_Click()
{
    ui::FlexGrid *grid = grdTable.get();
    const int row = grid->Row();
    if (!grid->TextMatrix(row, BilledDateColumn).isEmpty()) {
        ui::message(QStringLiteral("Patient`s account has already been closed.\r\n"
                                   "If you have charges to make, pls. notify the billing for further instructions."),
                    ui::Buttons::OK, ui::Icon::None, MessageTitle);
        return;
    }
    if (grid->TextMatrix(row, NucStatusColumn).trimmed() == QLatin1String("Not Okey")) {
        ui::message(QStringLiteral("Patient`s account has been placed under cash basis.\r\n"
                                   "Pls. refer to Credit and Collection Dept. for further instructions."),
                    ui::Buttons::OK, ui::Icon::None, MessageTitle);
        return;
    }
    const QString admission = grid->TextMatrix(row, AdmissionColumn).trimmed();
    if (!gAdmission->OpenAdmission(admission)) {
        ui::message(QStringLiteral("No Existing Patient Found."), ui::Buttons::OK, ui::Icon::None, MessageTitle);
        return;
    }
    frmRequest &request = ui::DefaultInstance<frmRequest>();
    request.PatIdNum = admission;
    request.CashBasis = false;
    request.PatientType = QStringLiteral("I");
    request.NurseCommnunication = false;
    ui::showModal(request);
}

void frmListPatient::cmdClose_Click()
{
    m_valid = false;
    unload();
}

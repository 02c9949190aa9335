// The billed-patient search.
#include "inpatient/frmReceivableSearch.h"

#include "core/Globals.h"
#include "inpatient/BilledPatientSearch.h"
#include "inpatient/frmReceivableEntry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The columns the selection reads.
constexpr int HospitalNumberColumn = 1;
// These numbers follow the column order of the rows the search returns, not the nine titles: birth
// date (12), age (13) and company (18) fall in the untitled columns that FormatBilledGrid gives
// width 0.
constexpr int AdmissionColumn = 2;
constexpr int LastNameColumn = 3;
constexpr int FirstNameColumn = 4;
constexpr int MiddleNameColumn = 5;
constexpr int RoomColumn = 6;
constexpr int BirthDateColumn = 12;
constexpr int AgeColumn = 13;
constexpr int CompanyColumn = 18;

const QString MessageTitle = QStringLiteral("Message");

} // namespace

frmReceivableSearch::frmReceivableSearch() = default;

void frmReceivableSearch::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    QLabel *heading = lblLabel_0.bind(new QLabel(content));
    heading->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(heading);

    addList(layout, content);

    auto *searchRow = new QHBoxLayout;
    QCheckBox *current = chkCurrent.bind(new QCheckBox(content));
    // The box starts checked; Form_Load hides it when CurrentCaption is empty, and nothing in this
    // file reads its state.
    current->setChecked(true);
    searchRow->addWidget(current);
    addSearch(searchRow, content);
    addSelectClose(searchRow, content);
    layout->addLayout(searchRow);
    resize(900, 480);
    finishSearchList();
}

void frmReceivableSearch::Form_Load()
{
    cmbSearch->addItem(BilledPatientSearch::LastName);
    cmbSearch->addItem(BilledPatientSearch::AdmissionNumber);
    cmbSearch->setListIndex(0);
    setWindowTitle(ListCaption);
    lblLabel_0->setText(ListCaption + QStringLiteral("    "));
    chkCurrent->setVisible(!CurrentCaption.isEmpty());
    chkCurrent->setText(CurrentCaption);
    txtSearch->setText(PatientRecord);
    FormatBilledGrid();
}

void frmReceivableSearch::Form_Activate()
{
    // Each activation puts the cursor back in the search box, but only while that box is shown.
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

void frmReceivableSearch::FormatBilledGrid()
{
    static const QStringList titles {QString(),
                                     QStringLiteral("Hosp. #"),
                                     QStringLiteral("Adm. #"),
                                     QStringLiteral("Last Name"),
                                     QStringLiteral("First Name"),
                                     QStringLiteral("Middle Name"),
                                     QStringLiteral("Room #"),
                                     QStringLiteral("Adm. Date"),
                                     QStringLiteral("Dcr. Date")};
    static const QList<int> widths {200, 900, 1000, 1800, 1800, 1500, 800, 2000, 2000};
    // Twenty columns however many titles there are: columns 9 to 19 get an empty title and width
    // 0, so they hold the values the selection reads without showing them.
    constexpr int Columns = 20;
    ui::FlexGrid *grid = grdTable.get();
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setCols(Columns);
    for (int column = 0; column < Columns; ++column) {
        grid->setTextMatrix(0, column, column < titles.size() ? titles[column] : QString());
        grid->setColWidth(column, column < widths.size() ? widths[column] : 0);
    }
    // Select is disabled on every formatting; only a search that finds rows enables it again, and
    // it does so after formatting.
    cmdSelect->setEnabled(false);
}

void frmReceivableSearch::LoadBilledList()
{
    db::Recordset rows;
    {
        ui::WaitCursor hourglass;
        rows = BilledPatientSearch(*gConnection).list(cmbSearch->listIndex(), txtSearch->text());
    }
    ui::FlexGrid *grid = grdTable.get();
    if (rows.RecordCount() > 0) {
        // The titles and widths are laid again after the rows are bound, and Select is enabled
        // only after that, because formatting disables it.
        grid->setDataSource(rows);
        rows.Close();
        FormatBilledGrid();
        cmdSelect->setEnabled(true);
        return;
    }
    rows.Close();
    // No rows: the grid goes back to a title row and one empty row, Select stays disabled, and the
    // clerk is told.
    grid->Clear();
    grid->setRows(2);
    FormatBilledGrid();
    ui::message(QStringLiteral("No billed patient was found."), ui::Buttons::OK, ui::Icon::Information, MessageTitle);
}

void frmReceivableSearch::cmdSelect_Click()
{
    // The current row is passed as it is; SelectBilledPatient refuses a fixed row or a row with no
    // admission.
    SelectBilledPatient(grdTable->Row());
}

void frmReceivableSearch::SelectBilledPatient(int row)
{
    ui::FlexGrid *grid = grdTable.get();
    const auto cell = [grid, row](int column) {
        // Every cell is read trimmed, so padding from the query does not reach the entry window.
        return grid->TextMatrix(row, column).trimmed();
    };
    const QString admission = cell(AdmissionColumn);
    // An empty list (or its empty row) names no admission: nothing to open.
    if (row < grid->FixedRows() || admission.isEmpty()) {
        return;
    }
    BilledPatientSearch search(*gConnection);
    // Closure to late charges is asked through the connection at each selection rather than read
    // from the list, so a row listed before its account closed is still refused.
    if (search.IsLateChargesClosed(admission)) {
        ui::message(QStringLiteral("Patient`s account has already been closed.\r\n"
                                   "If you have charges to make, pls. notify the Credit/Collections for further "
                                   "instructions."),
                    ui::Buttons::OK, ui::Icon::Information, MessageTitle);
        return;
    }
    // The age is worked out from the hidden age and birth-date cells before the entry window is
    // touched.
    const QString age = search.age(cell(AgeColumn), cell(BirthDateColumn));

    frmReceivableEntry &entry = ui::DefaultInstance<frmReceivableEntry>();
    // Every opening loads the admission afresh: a window left loaded by anyone is closed first.
    if (entry.isLoaded() && !entry.unload()) {
        // An open entry window that refuses to unload ends the selection and stays as it was.
        return;
    }
    // Set before load(): Form_Load reads both members, and only the type "I" opens the admission,
    // so the order matters.
    entry.PatIdNum = admission;
    entry.PatientType = QStringLiteral("I");
    // The load opens the admission and its room's class; it refuses, saying why, and unloads itself
    // when it cannot price the admission's exams.
    entry.load();
    if (!entry.isLoaded()) {
        return;
    }
    // The boxes are filled from the list only once the load has succeeded; a refused load leaves
    // nothing to fill.
    entry.txtHospNum->setText(cell(HospitalNumberColumn));
    entry.txtIdNum->setText(admission);
    entry.txtLname->setText(cell(LastNameColumn));
    entry.txtFname->setText(cell(FirstNameColumn));
    entry.txtMname->setText(cell(MiddleNameColumn));
    entry.txtRoom->setText(cell(RoomColumn));
    entry.txtBDate->setText(cell(BirthDateColumn));
    entry.txtAge->setText(age);
    entry.txtCompany->setText(cell(CompanyColumn));
    // The doctor boxes are emptied, so each late charge starts with no requesting doctor.
    entry.txtDoctorID->setText(QString());
    entry.txtDoctor->setText(QString());
    ui::showModal(entry);
}

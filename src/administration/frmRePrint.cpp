// The charge-slip re-print window.
#include "administration/frmRePrint.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "inpatient/ChargeSlipPrint.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// This is the title of the messages shown by findPatient.
const QString MessageTitle = QStringLiteral("Message");
// The charges grid: the seven titled columns after the untitled column 0, widths in twips.
const QStringList ChargeTitles {QStringLiteral("REF. #"),      QStringLiteral("DATE"), QStringLiteral("CODE"),
                                QStringLiteral("DESCRIPTION"), QStringLiteral("QTY"),  QStringLiteral("AMOUNT"),
                                QStringLiteral("ENCODER")};
// Each of these widths belongs to the title at the same index in ChargeTitles. formatGrid reads
// both lists with column - 1, so the two lists must stay the same length.
const QList<int> ChargeWidths {1000, 2000, 1000, 3000, 1000, 1000, 1000};
// Column 1 holds the REF. # title. currentSlip reads the slip number from it, and
// LoadPatientCharges puts the cursor there.
constexpr int SlipColumn = 1;

} // namespace

frmRePrint::frmRePrint()
{
    setWindowTitle(QStringLiteral("RePrinting"));
}

// The tab order runs from the patient code to the number box, then the grid, then Print and then
// Close. The name boxes are display-only and are left out of it.
void frmRePrint::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *heading = lblHeading.bind(new QLabel(QStringLiteral("RePrint Charge Slip"), content));
    heading->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(heading);

    auto *search = fraSearch.bind(new QGroupBox(QStringLiteral("Search Patient"), content));
    auto *fields = new QGridLayout(search);
    ui::ComboBox *kind = cmbPatientCode.bind(new ui::ComboBox(search));
    kind->addItem(QStringLiteral("Inpatient"));
    kind->addItem(QStringLiteral("Outpatient"));
    ui::addField(fields, 0, 0, QStringLiteral("Patient Code:"), kind);
    ui::TextBox *idNum = txtIdNum.bind(new ui::TextBox(search));
    // The number is typed in upper case and is limited to the name-search width.
    idNum->setKeyRules(ui::KeyRule::UpperCase);
    idNum->setMaxLength(ColumnWidths::NameSearch);
    ui::addField(fields, 0, 2, QStringLiteral("Admission No.:"), idNum);
    ui::addField(fields, 1, 0, QStringLiteral("Hospital No.:"),
                 ui::displayBox(txtHospNum.bind(new ui::TextBox(search))));
    ui::addField(fields, 2, 0, QStringLiteral("Last Name:"), ui::displayBox(txtLastName.bind(new ui::TextBox(search))));
    ui::addField(fields, 2, 2, QStringLiteral("First Name:"),
                 ui::displayBox(txtFirstName.bind(new ui::TextBox(search))));
    ui::addField(fields, 2, 4, QStringLiteral("Middle Name:"),
                 ui::displayBox(txtMiddleName.bind(new ui::TextBox(search))));
    layout->addWidget(search);

    auto *charges = fraCharges.bind(new QGroupBox(QStringLiteral("Charges"), content));
    auto *chargesLayout = new QVBoxLayout(charges);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(charges));
    chargesLayout->addWidget(grid);
    layout->addWidget(charges, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint.bind(new QPushButton(QStringLiteral("&Print"), content)));
    buttons->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content)));
    layout->addLayout(buttons);
    resize(820, 520);
    setTabOrder(kind, idNum);
    setTabOrder(idNum, grid);
    setTabOrder(grid, cmdPrint.peek());
    setTabOrder(cmdPrint.peek(), cmdClose.peek());

    connect(kind, &ui::ComboBox::KeyPress, this, ui::guarded(this, &frmRePrint::cmbPatientCode_KeyPress));
    connect(idNum, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmRePrint::txtIdNum_KeyPress));
    // Entering a cell recomputes whether Print is enabled. A double-click prints only when Print
    // is enabled.
    connect(grid, &ui::FlexGrid::EnterCell, this, ui::guarded(this, &frmRePrint::grdTable_RowColChange));
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &frmRePrint::grdTable_DblClick));
    connect(cmdPrint.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmRePrint::cmdPrint_Click));
    connect(cmdClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmRePrint::cmdClose_Click));
}

// Every opening: "Inpatient", empty boxes, the titled grid with one empty line, nothing to print.
void frmRePrint::Form_Load()
{
    // The grid has no charges yet, so Print stays disabled until a search loads lines that carry a
    // slip.
    cmbPatientCode->setListIndex(Inpatient);
    formatGrid(0);
    cmdPrint->setEnabled(false);
}

void frmRePrint::Form_Unload(int &cancel)
{
    // The patient's state is cleared on every unload and cancel is left alone, so the unload
    // always goes ahead and the next opening starts with no patient.
    Q_UNUSED(cancel)
    m_idNumber.clear();
    m_company.clear();
    m_charges.clear();
}

// The grid gets the seven titled columns plus column 0, which makes 8 columns. It gets one header
// row plus at least one line: 3 charges give 4 rows, and 0 charges give 2 rows, so an empty search
// still shows one blank line.
void frmRePrint::formatGrid(int lines)
{
    ui::FlexGrid *grid = grdTable.get();
    grid->Clear();
    grid->setCols(ChargeTitles.size() + 1);
    grid->setRows(qMax(lines, 1) + 1);
    grid->setColWidth(0, 100);
    for (int column = 1; column <= ChargeTitles.size(); ++column) {
        grid->setColWidth(column, ChargeWidths[column - 1]);
        grid->setTextMatrix(0, column, ChargeTitles[column - 1]);
    }
}

void frmRePrint::cmbPatientCode_KeyPress(int &keyAscii)
{
    const QChar key = QChar(keyAscii).toUpper();
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
    } else if (key == QLatin1Char('I')) {
        cmbPatientCode->setListIndex(Inpatient);
        keyAscii = 0;
    } else if (key == QLatin1Char('O')) {
        cmbPatientCode->setListIndex(Outpatient);
        keyAscii = 0;
    } else {
        return;
    }
    if (txtIdNum->isVisible()) {
        txtIdNum->setFocus();
    }
}

void frmRePrint::txtIdNum_KeyPress(int &keyAscii)
{
    // Enter is consumed so it does nothing else in the box, and it starts the search.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        findPatient();
    }
}

// A patient picked replaces the one shown; a pick closed without a choice leaves no patient and no
// lines, so nothing of an earlier search can be printed by mistake.
void frmRePrint::findPatient()
{
    // The check comes before any box is touched, so a missing lookup leaves the window as it was.
    if (!gImagingLookup) {
        throw std::logic_error("The imaging lookup is not set up.");
    }
    const bool admitted = cmbPatientCode->listIndex() == Inpatient;
    // The patient code chosen decides which list the lookup opens, and later which record is read
    // back from it.
    const int kind = admitted ? Corvane_Imaging::clsImagingLookup::ListAdmittedPatients
                              : Corvane_Imaging::clsImagingLookup::ListOutPatients;
    if (!gImagingLookup->PatientListing(txtIdNum->text(), kind, true)) {
        txtHospNum->clear();
        txtLastName->clear();
        txtFirstName->clear();
        txtMiddleName->clear();
        m_idNumber.clear();
        m_company.clear();
        m_charges.clear();
        formatGrid(0);
        cmdPrint->setEnabled(false);
        return;
    }
    // The record is read from the same kind the listing was opened for: the in-patient record for
    // admissions and the out-patient record otherwise.
    const Corvane_Imaging::clsPatientRecord &patient
        = admitted ? gImagingLookup->Inpatient() : gImagingLookup->Outpatient();
    // The number box is rewritten with the patient's full number, replacing whatever part of it
    // was typed.
    txtIdNum->setText(patient.IdNumber);
    txtHospNum->setText(patient.HospitalNumber);
    txtLastName->setText(patient.LastName);
    txtFirstName->setText(patient.FirstName);
    txtMiddleName->setText(patient.MiddleName);
    m_idNumber = patient.IdNumber;
    m_company = patient.Company;
    {
        // The wait cursor is scoped to this block, so the hourglass is gone before any message
        // appears.
        ui::WaitCursor hourglass;
        LoadPatientCharges();
    }
    // When there are no charges, the patient stays shown but the grid holds only its blank line.
    // Print is already disabled, because LoadPatientCharges found no slip on row 1.
    if (m_charges.isEmpty()) {
        ui::message(QStringLiteral("No posted charges were found for this patient."), ui::Buttons::OK,
                    ui::Icon::Information, MessageTitle);
        return;
    }
    if (grdTable->isVisible()) {
        grdTable->setFocus();
    }
}

void frmRePrint::LoadPatientCharges()
{
    // m_charges is replaced before the grid is sized from it. Line n of the grid is filled from
    // m_charges[n - 1], starting at column 1, and column 0 stays blank.
    m_charges = ChargeSlipReprint(*gConnection).charges(m_idNumber);
    formatGrid(int(m_charges.size()));
    ui::FlexGrid *grid = grdTable.get();
    for (int row = 1; row <= m_charges.size(); ++row) {
        const QStringList texts = m_charges[row - 1].gridTexts();
        for (int column = 1; column <= texts.size(); ++column) {
            grid->setTextMatrix(row, column, texts[column - 1]);
        }
    }
    // The cursor goes to the slip column of the first line. The handler is also called directly,
    // so Print matches the new lines whether or not the move raised EnterCell.
    grid->setCurrentCell(1, SlipColumn);
    grdTable_RowColChange();
}

QString frmRePrint::currentSlip()
{
    const int row = grdTable->Row();
    // The row is checked against the number of charges, not against the grid's rows. The header
    // row 0 gives an empty slip, and so does the blank row 1 of a grid with no charges (1 > 0).
    return row >= 1 && row <= m_charges.size() ? grdTable->TextMatrix(row, SlipColumn) : QString();
}

void frmRePrint::grdTable_RowColChange()
{
    cmdPrint->setEnabled(!currentSlip().isEmpty());
}

void frmRePrint::grdTable_DblClick()
{
    // A double-click does nothing on a line without a slip.
    if (cmdPrint->isEnabled()) {
        cmdPrint_Click();
    }
}

void frmRePrint::cmdPrint_Click()
{
    // An empty slip ends the print quietly.
    const QString slip = currentSlip();
    if (slip.isEmpty()) {
        return;
    }
    ChargeSlipReprint::Header header;
    // The header takes the name as shown in the boxes and the company kept from the pick, together
    // with the employee of the current session.
    header.patientName = ChargeSlipPrint::patientName(txtLastName->text(), txtFirstName->text(), txtMiddleName->text());
    header.company = m_company;
    header.employeeCode = gSession->employeecode();
    header.employeeName = gSession->employeename();
    // fillSlip gets all the patient's charges together with the chosen slip number, and the values
    // it returns are shown in the viewer.
    const QList<Value> values = ChargeSlipReprint(*gConnection).fillSlip(m_charges, slip, header);
    ChargeSlipPrint::showInViewer(values);
}

void frmRePrint::cmdClose_Click()
{
    unload();
}

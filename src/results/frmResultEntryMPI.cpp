// The myocardial perfusion result form.
#include "results/frmResultEntryMPI.h"

#include "platform/ui/CellEditorHost.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/PasteCheck.h"
#include "results/ResultTexts.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These are the columns of the functional-parameter grid: 0 holds the row captions, 1 the resting
// value and 2 the stress value.
constexpr int RestingColumn = 1;
constexpr int StressColumn = 2;

} // namespace

// Grid row i shows ParameterRows[i - 1]; the leading blanks indent the caption and are trimmed off
// when the editor is named.
const QStringList frmResultEntryMPI::ParameterRows {
    QStringLiteral("  Ejection Fraction"), QStringLiteral("  EDV"), QStringLiteral("  ESV"), QStringLiteral("  SV"),
    QStringLiteral("  Wall Motion"),
};

// These are the saved columns of the five parameters, in the order of ParameterRows, so grid row i
// is saved in ParameterColumns[i - 1].
const QStringList frmResultEntryMPI::ParameterColumns {
    QStringLiteral("fraction"), QStringLiteral("edv"),        QStringLiteral("esv"),
    QStringLiteral("sv"),       QStringLiteral("wallmotion"),
};

QString frmResultEntryMPI::parameterField(int row)
{
    // This is not a real control: a name such as "grdTable(3)" is recognised by fieldText and
    // setField and mapped to grid row 3's two cells.
    return QStringLiteral("grdTable(%1)").arg(row);
}

ResultFormConfig frmResultEntryMPI::design()
{
    using SaveValue = ResultFormConfig::SaveValue;
    // The form starts from an empty configuration, not the imaging frame's, so the lists below are
    // assigned rather than extended.
    ResultFormConfig config;
    config.caption = QStringLiteral("Result Entry");
    config.doctorLabel = QStringLiteral("Cardiologist");
    config.doctorCodeBox = QStringLiteral("txtCardiologistCode");
    config.doctorNameBox = QStringLiteral("txtCardiologist");
    config.doctorCodeColumn = QStringLiteral("CardiologistCode");
    config.doctorNameColumn = QStringLiteral("Cardiologist");
    config.firstDoctorLast = true;
    config.savedStatement = QStringLiteral("SELECT * FROM NUCLEAR..tbNucResult WHERE RequestNum = ?");
    config.savedFields = {
        {QStringLiteral("Radiopharmaceutical"), QStringLiteral("txtRadiopharmaceutical")},
        {QStringLiteral("PROTOCOL"), QStringLiteral("txtProtocol")},
        {QStringLiteral("clinicalhistory"), QStringLiteral("txtClinicalHistory")},
        {QStringLiteral("technique"), QStringLiteral("txtTechnique")},
        {QStringLiteral("stressdetails"), QStringLiteral("txtStressDetails")},
        {QStringLiteral("stressimages"), QStringLiteral("txtStressImages")},
        {QStringLiteral("restingimages"), QStringLiteral("txtRestingImages")},
        {QStringLiteral("quantitativedata"), QStringLiteral("txtQuantitativeData")},
        {QStringLiteral("conclusion"), QStringLiteral("txtConclusion")},
        {QStringLiteral("Remarks"), QStringLiteral("txtRemarks")},
        {QStringLiteral("Height"), QStringLiteral("txtHeight")},
        {QStringLiteral("Weight"), QStringLiteral("txtWeight")},
        {QStringLiteral("casenumber"), QStringLiteral("txtCaseNum")},
        {QStringLiteral("ResultDate"), QStringLiteral("DtResultDate")},
    };
    // The functional parameters come back for viewing and editing; cancellation shows the titles only.
    for (int row = 1; row <= ParameterColumns.size(); ++row) {
        // Row 1 pairs fraction with grdTable(1), and row 5 pairs wallmotion with grdTable(5).
        config.savedFields.append({ParameterColumns[row - 1], parameterField(row), false});
    }
    const QStringList studyTexts {QStringLiteral("txtClinicalHistory"), QStringLiteral("txtTechnique"),
                                  QStringLiteral("txtStressDetails"),   QStringLiteral("txtStressImages"),
                                  QStringLiteral("txtRestingImages"),   QStringLiteral("txtQuantitativeData"),
                                  QStringLiteral("txtConclusion")};
    // Viewing disables the whole grid by its own name, along with the code boxes, the technical
    // boxes, remarks and the seven study texts: fourteen names.
    config.viewingDisabled = QStringList {QStringLiteral("txtCaseNum"),
                                          QStringLiteral("txtCardiologistCode"),
                                          QStringLiteral("txtRequestingDrCode"),
                                          QStringLiteral("txtRadiopharmaceutical"),
                                          QStringLiteral("txtProtocol"),
                                          QStringLiteral("txtRemarks"),
                                          QStringLiteral("grdTable")}
        + studyTexts;
    // Cancellation disables a narrower set of seven; the study texts other than clinical history
    // and conclusion are not on it.
    config.cancellationDisabled = {
        QStringLiteral("txtClinicalHistory"),    QStringLiteral("txtCaseNum"),          QStringLiteral("txtRemarks"),
        QStringLiteral("txtCardiologistCode"),   QStringLiteral("txtRequestingDrCode"), QStringLiteral("txtConclusion"),
        QStringLiteral("txtRadiopharmaceutical")};
    // Edit leaves the cardiologist's code box disabled: its look-up button still changes it.
    config.editEnables = config.viewingDisabled;
    // removeOne drops the single such entry the copied list has.
    config.editEnables.removeOne(QStringLiteral("txtCardiologistCode"));
    // Clear empties the conclusion and radiopharmaceutical boxes, which make up this form's whole
    // clear list.
    config.clearBoxes = {QStringLiteral("txtConclusion"), QStringLiteral("txtRadiopharmaceutical")};
    // Symbol rules go to the two technical boxes and the seven study texts, nine boxes in all;
    // backquote rules go to those nine plus the three code boxes, twelve in all.
    config.symbolBoxes
        = QStringList {QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtProtocol")} + studyTexts;
    config.backquoteBoxes = QStringList {QStringLiteral("txtCaseNum"), QStringLiteral("txtCardiologistCode"),
                                         QStringLiteral("txtRequestingDrCode")}
        + config.symbolBoxes;
    // Enter walks from the radiopharmaceutical box to the protocol box, then to clinical history
    // on the first tab.
    config.enterMoves = {{QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtProtocol")},
                         {QStringLiteral("txtProtocol"), QStringLiteral("txtClinicalHistory")}};
    config.firstFocus = QStringLiteral("txtRadiopharmaceutical");

    config.saveProcedure = QStringLiteral("sp_Nuclear_SaveResultMPI");
    // This replaces rather than extends: the list opens with the request's values, built with the
    // cardiologist's code box.
    config.saveValues = ResultFormConfig::requestValues(config.doctorCodeBox);
    // mid(0, 6) takes the first six study texts and leaves out txtConclusion, which goes after the
    // functional parameters.
    for (const QString &box :
         QStringList {QStringLiteral("txtRadiopharmaceutical"), QStringLiteral("txtProtocol")} + studyTexts.mid(0, 6)) {
        config.saveValues.append(SaveValue::of(box));
    }
    // The five parameter values follow the eight technical and study texts; with the six values
    // after them, that makes nineteen after the request's values.
    for (int row = 1; row <= ParameterColumns.size(); ++row) {
        config.saveValues.append(SaveValue::of(parameterField(row)));
    }
    config.saveValues += QList<SaveValue> {
        SaveValue::of(QStringLiteral("txtConclusion")), SaveValue::of(QStringLiteral("txtWeight")),
        SaveValue::of(QStringLiteral("txtHeight")),     SaveValue::of(SaveValue::From::User, true),
        SaveValue::of(SaveValue::From::ResultDateTime), SaveValue::of(QStringLiteral("txtRemarks"))};
    // Checked in the department's log book, where every result form keeps its case numbers, and
    // in the station's.
    config.caseLogBook = ResultStore::CaseLogBook::DepartmentAndStation;
    config.reportFile = QStringLiteral("NucResultMPI.rpt");
    config.revokeFailureText = QStringLiteral("Data Not Successfully Saved.");
    return config;
}

frmResultEntryMPI::frmResultEntryMPI()
    : ResultForm(design())
{ }

void frmResultEntryMPI::setupTechnicalReport(QGroupBox *frame)
{
    auto *grid = new QGridLayout(frame);
    // Two label-and-box pairs sit on row 0, starting at columns 0 and 2; columns 1 and 3 take the
    // spare width.
    ui::addField(grid, 0, 0, QStringLiteral("Radiopharmaceutical "),
                 txtRadiopharmaceutical.bind(new ui::TextBox(frame)));
    ui::addField(grid, 0, 2, QStringLiteral("Protocol"), txtProtocol.bind(new ui::TextBox(frame)));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void frmResultEntryMPI::setupResultArea(QWidget *content, QVBoxLayout *layout)
{
    // The outer tabs are clinical history, technique, stress details, a Visual Analysis page,
    // conclusion and remarks.
    ui::TabControl *tabs = SSTab1.bind(new ui::TabControl(content));
    addTextPage(tabs, QStringLiteral("Clinical History"), txtClinicalHistory);
    addTextPage(tabs, QStringLiteral("Technique"), txtTechnique);
    addTextPage(tabs, QStringLiteral("Stress Details"), txtStressDetails);
    QWidget *visual = tabs->addTab(QStringLiteral("Visual Analysis (Spect)"));
    auto *visualLayout = new QVBoxLayout(visual);
    // A second tab control, nested in the Visual Analysis page, holds the three image texts and
    // the functional-parameter grid.
    ui::TabControl *inner = SSTab2.bind(new ui::TabControl(visual));
    visualLayout->addWidget(inner);
    addTextPage(inner, QStringLiteral("Stress Images"), txtStressImages);
    addTextPage(inner, QStringLiteral("Resting Images"), txtRestingImages);
    addTextPage(inner, QStringLiteral("Quantitative Data"), txtQuantitativeData);
    QWidget *parameters = inner->addTab(QStringLiteral("Functional Parameters"));
    auto *parametersLayout = new QVBoxLayout(parameters);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(parameters));
    parametersLayout->addWidget(grid);
    // This is the one text box used to edit the grid's cells; it shares the parameters page with
    // the grid.
    ui::TextBox *editor = txtEntry.bind(new ui::TextBox(parameters));
    editor->setKeyRules(ui::KeyRule::Backquote);
    addTextPage(tabs, QStringLiteral("Conclusion"), txtConclusion);
    addTextPage(tabs, QStringLiteral("Remarks"), txtRemarks);
    tabs->setMinimumHeight(220);
    layout->addWidget(tabs, 1);

    // This pairs the grid with txtEntry as its cell editor; formLoaded sets how many columns the
    // editor serves, once the grid has them.
    m_editors = new ui::CellEditorHost(grid, editor, nullptr, grid);
    // The grid is watched for focus arriving by Tab; see eventFilter.
    grid->installEventFilter(this);
    // Clicking, entering a cell and leaving one move the editor with the current cell; arrow keys
    // and Enter in the editor are caught to move between cells.
    connect(grid, &ui::FlexGrid::Click, this, ui::guarded(this, &frmResultEntryMPI::grdTable_Click));
    connect(grid, &ui::FlexGrid::EnterCell, this, ui::guarded(this, &frmResultEntryMPI::grdTable_EnterCell));
    connect(grid, &ui::FlexGrid::LeaveCell, this, ui::guarded(this, &frmResultEntryMPI::grdTable_LeaveCell));
    connect(editor, &ui::TextBox::KeyDown, this,
            ui::guarded(this, [this](int &keyCode, int shift) { txtEntry_KeyDown(keyCode, shift); }));
    connect(editor, &ui::TextBox::KeyPress, this,
            ui::guarded(this, [this](int &keyAscii) { txtEntry_KeyPress(keyAscii); }));
}

// The grid's layout, and the buttons: the editor writes every change into its cell, so a button
// finds the grid current and has no entry to commit first.
void frmResultEntryMPI::formLoaded()
{
    ui::FlexGrid *grid = grdTable.get();
    // There are six rows: the heading row 0 and the five parameters on rows 1 to 5.
    grid->setRows(ParameterRows.size() + 1);
    // The format string makes the three columns: the blank caption heading, RESTING and STRESS.
    grid->setFormatString(QStringLiteral(" | RESTING | STRESS "));
    const int widths[] = {2400, 2000, 2000};
    for (int col = 0; col < 3; ++col) {
        grid->setColWidth(col, widths[col]);
    }
    for (int row = 1; row <= ParameterRows.size(); ++row) {
        grid->setTextMatrix(row, 0, ParameterRows[row - 1]);
    }
    // The editor serves every column the format string made, the stress values too.
    m_editors->setColumnCount(grid->Cols());
    for (ui::FlatButton *button : {btnSave.get(), btnSavePrint.get(), btnRevoke.get(), btnEdit.get(), btnPrint.get(),
                                   btnClear.get(), btnClose.get()}) {
        ui::setCommitsCellEditor(button, false);
    }
}

QString frmResultEntryMPI::fieldText(const QString &control)
{
    // A parameter's pseudo-control reads as its two cells joined, so row 2 with resting "120" and
    // an empty stress cell gives "120|".
    for (int row = 1; row <= ParameterRows.size(); ++row) {
        if (control == parameterField(row)) {
            return ResultTexts::functionalParameter(grdTable->TextMatrix(row, RestingColumn),
                                                    grdTable->TextMatrix(row, StressColumn));
        }
    }
    // Every other name is read by the base form.
    return ResultForm::fieldText(control);
}

void frmResultEntryMPI::setField(const QString &control, const Value &value)
{
    for (int row = 1; row <= ParameterRows.size(); ++row) {
        if (control == parameterField(row)) {
            // A saved "55|60" fills resting with 55 and stress with 60; a saved "55" alone fills
            // resting and blanks stress.
            const auto [resting, stress] = ResultTexts::functionalParameterValues(value.toString());
            grdTable->setTextMatrix(row, RestingColumn, resting);
            grdTable->setTextMatrix(row, StressColumn, stress);
            // Returning here means the base form never sees the pseudo-control names.
            return;
        }
    }
    ResultForm::setField(control, value);
}

// The user reaching the grid by Tab opens the editor; the focus the editor gives back when it
// closes does not.
bool frmResultEntryMPI::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdTable.peek() && event->type() == QEvent::FocusIn) {
        // A FocusIn event is a QFocusEvent, which carries the reason the focus came.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            ui::runHandler(this, [this] { grdTable_GotFocus(); });
        }
    }
    // The event always goes on to the base filter; the focus handling here never consumes it.
    return ResultForm::eventFilter(watched, event);
}

void frmResultEntryMPI::grdTable_Click()
{
    grdTable_EnterCell();
}

void frmResultEntryMPI::grdTable_GotFocus()
{
    grdTable_EnterCell();
}

void frmResultEntryMPI::grdTable_EnterCell()
{
    // The editor moves to the new cell before it is named for that cell.
    m_editors->enterCell();
    const int row = grdTable->Row();
    // Column 1 is named RESTING; any other column is named STRESS.
    const QString side = grdTable->Col() == RestingColumn ? QStringLiteral("RESTING") : QStringLiteral("STRESS");
    // Row 1, column 1 names the editor "Ejection Fraction, RESTING"; for row 0, value() gives an
    // empty caption instead of failing.
    ui::setEntryName(txtEntry.get(), QStringLiteral("%1, %2").arg(ParameterRows.value(row - 1).trimmed(), side));
}

void frmResultEntryMPI::grdTable_LeaveCell()
{
    m_editors->leaveCell();
}

void frmResultEntryMPI::moveTo(int row, int col)
{
    grdTable->setCurrentCell(row, col);
}

void frmResultEntryMPI::txtEntry_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    ui::FlexGrid *grid = grdTable.get();
    const int row = grid->Row();
    const int col = grid->Col();
    switch (keyCode) {
    case ui::vbKeyUp:
        // Row 1 is the top parameter, so Up there stays put.
        if (row >= 2) {
            moveTo(row - 1, col);
        }
        break;
    case ui::vbKeyDown:
        // With six rows, Down stops at row 5, the last parameter.
        if (row < grid->Rows() - 1) {
            moveTo(row + 1, col);
        }
        break;
    case ui::vbKeyLeft:
        // Left stops at the resting column, since column 0 holds only captions.
        if (col >= 2) {
            moveTo(row, col - 1);
        }
        break;
    case ui::vbKeyRight:
        // Right stops at the last column, the stress column.
        if (col < grid->Cols() - 1) {
            moveTo(row, col + 1);
        }
        break;
    default:
        // Other keys return untouched, so the editor receives them for typing.
        return;
    }
    // Any arrow key is consumed, even at an edge where the cell does not move.
    keyCode = 0;
}

void frmResultEntryMPI::txtEntry_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    // Enter is consumed whichever cell it moves to.
    keyAscii = 0;
    ui::FlexGrid *grid = grdTable.get();
    const int row = grid->Row();
    // From a stress cell, Enter goes to the next row's resting cell; on row 5 it stays where it
    // is.
    if (grid->Col() == StressColumn) {
        if (row < grid->Rows() - 1) {
            moveTo(row + 1, RestingColumn);
        }
        return;
    }
    // From a resting cell, Enter goes to the stress cell of the same row.
    moveTo(row, grid->Col() + 1);
}

// The exam catalogue window "Build File: Nuclear Exams".
#include "catalogue/frmBuildFile.h"

#include "catalogue/ExamRate.h"
#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/value/EnteredText.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Status text shown while the list is browsed; it comes back on load, refresh, window focus and
// when Save or Cancel loses focus.
const QString ViewingStatus = QStringLiteral("Nuclear Exams");
const char *const RateLabels[] = {"(A) OPD ", "(B) Ward", "(C) Private ", "(D) Suite ", "(E) Suite "};
// What the rate boxes are called in their messages (two of the labels are alike).
const char *const RateNames[] = {"Rate A", "Rate B", "Rate C", "Rate D", "Rate E"};
// The grid column of the exam code, the third column of the format string set in FormatExamGrid.
constexpr int CodeColumn = 2;

} // namespace

frmBuildFile::frmBuildFile()
{
    // m_editMode is handed to resetOnUnload here, before any handler reads it.
    resetOnUnload(m_editMode);
}

void frmBuildFile::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Build File: Nuclear Exams"));

    // The title, twice: a grey shadow under the dark caption.
    auto *banner = new QGridLayout;
    auto *shadow = new QLabel(QStringLiteral("Add/ Edit Nuclear Exams"), content);
    auto *title = new QLabel(QStringLiteral("Add/ Edit Nuclear Exams"), content);
    QFont titleFont(QStringLiteral("Arial"), 14, QFont::Bold);
    shadow->setFont(titleFont);
    title->setFont(titleFont);
    shadow->setStyleSheet(QStringLiteral("color: #a0a0a0; padding-left: 2px; padding-top: 2px;"));
    title->setStyleSheet(QStringLiteral("color: #000080;"));
    // Both labels share cell 0,0; the title, added later, lies on top, and the shadow's 2-pixel
    // padding shows it down and to the right.
    banner->addWidget(shadow, 0, 0);
    banner->addWidget(title, 0, 0);

    auto *searchFrame = new QGroupBox(QStringLiteral("Search Nuclear Exams"), content);
    auto *searchLayout = new QHBoxLayout(searchFrame);
    searchLayout->addWidget(new QLabel(QStringLiteral("Search by :"), searchFrame));
    ui::ComboBox *searchBy = cmbSearch.bind(new ui::ComboBox(searchFrame));
    // Item 0 searches by description, item 1 by code; txtSearch_Change goes by this index.
    searchBy->addItems({QStringLiteral("Decription"), QStringLiteral("Code")});
    searchLayout->addWidget(searchBy);
    ui::TextBox *search = txtSearch.bind(new ui::TextBox(searchFrame));
    search->setKeyRules(ui::KeyRule::UpperCase | ui::KeyRule::Backquote);
    search->setMaxLength(ColumnWidths::NucExam.width);
    searchLayout->addWidget(search, 1);

    auto *listFrame = new QGroupBox(QStringLiteral("List of Nuclear Exams"), content);
    auto *listLayout = new QVBoxLayout(listFrame);
    ui::FlexGrid *grid = grdExams.bind(new ui::FlexGrid(listFrame));
    grid->setRows(2);
    grid->setCols(11);
    listLayout->addWidget(grid);

    QGroupBox *info = fmeExamInfo.bind(new QGroupBox(QStringLiteral("Exam Information"), content));
    auto *infoLayout = new QGridLayout(info);
    // Read-only: an added exam gets its code from ExamCatalogue::add, and an edited one keeps the
    // code shown.
    ui::TextBox *code = txtCode.bind(new ui::TextBox(info));
    code->setReadOnly(true);
    code->setMaxLength(ColumnWidths::NucExamID.width);
    ui::TextBox *description = txtDecription.bind(new ui::TextBox(info));
    description->setKeyRules(ui::KeyRule::UpperCase);
    description->setMaxLength(ColumnWidths::NucExam.width);
    ui::ComboBox *section = cmdSectionID.bind(new ui::ComboBox(info));
    section->addItems({QStringLiteral("O = Others"), QStringLiteral("M = MPI"), QStringLiteral("T = Therapy")});
    ui::ComboBox *medicare = cmbMedicareType.bind(new ui::ComboBox(info));
    // Its one item, so its list index is 0 and entry.nonMedicare comes out true on save.
    medicare->addItem(QStringLiteral("N = Non-Medicare"));
    infoLayout->addWidget(new QLabel(QStringLiteral("Code :"), info), 0, 0);
    infoLayout->addWidget(code, 0, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Desciption :"), info), 1, 0);
    infoLayout->addWidget(description, 1, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Section ID :"), info), 2, 0);
    infoLayout->addWidget(section, 2, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Medicare Type :"), info), 3, 0);
    infoLayout->addWidget(medicare, 3, 1);

    auto *rates = new QGroupBox(QStringLiteral("Rates"), info);
    auto *ratesLayout = new QGridLayout(rates);
    const QFont fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui::Control<ui::MoneyBox> *rateControls[] = {&txtRateA, &txtRateB, &txtRateC, &txtRateD, &txtRateE};
    // Each of the five boxes carries its own index into txtRate_KeyPress, which moves Enter on
    // from box to box.
    for (int rate = 0; rate < 5; ++rate) {
        ui::MoneyBox *box = rateControls[rate]->bind(new ui::MoneyBox(QString::fromLatin1(RateNames[rate]), rates));
        box->setAlignment(Qt::AlignRight);
        box->setFont(fixedPitch);
        // Each box starts at 0.00, right-aligned in a fixed-pitch font so the amounts line up.
        box->setText(QStringLiteral("0.00"));
        ratesLayout->addWidget(new QLabel(QString::fromLatin1(RateLabels[rate]), rates), rate, 0);
        ratesLayout->addWidget(box, rate, 1);
        connect(box, &ui::TextBox::KeyPress, this,
                ui::guarded(this, [this, rate](int &keyAscii) { txtRate_KeyPress(rate, keyAscii); }));
    }
    infoLayout->addWidget(rates, 4, 0, 1, 2);

    auto *properties = new QGroupBox(QStringLiteral("Properties"), info);
    auto *propertiesLayout = new QHBoxLayout(properties);
    propertiesLayout->addWidget(chkCommon.bind(new QCheckBox(QStringLiteral("Common"), properties)));
    propertiesLayout->addWidget(chkActive.bind(new QCheckBox(QStringLiteral("Active"), properties)));
    // Captioned Fixed Rate; its state is saved as entry.fixedRate and loaded from
    // ExamDetails::fixedRate.
    propertiesLayout->addWidget(chkVariableRate.bind(new QCheckBox(QStringLiteral("Fixed Rate"), properties)));
    infoLayout->addWidget(properties, 5, 0, 1, 2);

    auto makeButton = [content](ui::Control<ui::FlatButton> &control, const QString &caption) {
        ui::FlatButton *button = control.bind(new ui::FlatButton(content));
        button->setCaption(caption);
        return button;
    };
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(makeButton(btnRefresh, QStringLiteral("F5=Refresh")));
    buttons->addWidget(makeButton(btnNew, QStringLiteral("F8=New")));
    buttons->addWidget(makeButton(btnEdit, QStringLiteral("F7=Edit")));
    buttons->addWidget(makeButton(btnPrint, QStringLiteral("F9=Print")));
    buttons->addStretch();
    buttons->addWidget(makeButton(btnSave, QStringLiteral("&Save")));
    buttons->addWidget(makeButton(btnCancel, QStringLiteral("&Cancel")));
    buttons->addWidget(makeButton(btnExit, QStringLiteral("E&xit")));

    auto *columns = new QGridLayout;
    columns->addWidget(searchFrame, 0, 0);
    columns->addWidget(listFrame, 1, 0);
    // The exam fields span both rows of the right column; the left column, with search and list,
    // gets three fifths of the width.
    columns->addWidget(info, 0, 1, 2, 1);
    columns->setColumnStretch(0, 3);
    columns->setColumnStretch(1, 2);
    columns->setRowStretch(1, 1);

    auto *layout = new QVBoxLayout(content);
    layout->addLayout(banner);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus.bind(new QLabel(QStringLiteral("Status : "), content)));
    resize(1020, 560);

    // Save and Cancel report their focus-out through eventFilter, which runs their LostFocus
    // handlers.
    btnSave->installEventFilter(this);
    btnCancel->installEventFilter(this);
    connect(grid, &ui::FlexGrid::Click, this, ui::guarded(this, &frmBuildFile::grdExams_Click));
    connect(grid, &ui::FlexGrid::KeyDown, this, ui::guarded(this, &frmBuildFile::grdExams_KeyDown));
    connect(search, &ui::TextBox::Change, this, ui::guarded(this, &frmBuildFile::txtSearch_Change));
    connect(search, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmBuildFile::txtSearch_KeyPress));
    connect(description, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmBuildFile::txtDecription_KeyPress));
    connect(btnNew.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmBuildFile::btnNew_Click));
    connect(btnEdit.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmBuildFile::btnEdit_Click));
    connect(btnSave.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmBuildFile::btnSave_Click));
    connect(btnCancel.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmBuildFile::btnCancel_Click));
    connect(btnRefresh.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmBuildFile::btnRefresh_Click));
    connect(btnPrint.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmBuildFile::btnPrint_Click));
    connect(btnExit.get(), &ui::FlatButton::Click, this, ui::guarded(this, &frmBuildFile::btnExit_Click));
}

void frmBuildFile::Form_Load()
{
    LoadExamList();
    cmbSearch->setListIndex(0);
    btnSave->setVisible(false);
    btnCancel->setVisible(false);
    setStatus(ViewingStatus);
    m_editMode.clear();
    // No mode is set and the exam fields stay disabled until New or Edit; Save and Cancel are
    // hidden meanwhile.
    fmeExamInfo->setEnabled(false);
    cmbMedicareType->setListIndex(0);
    // Both lists start at their first item: Non-Medicare and Others.
    cmdSectionID->setListIndex(0);
    // The list's keys (F5, F7, F8, F9) act only while it has the focus: it has it from the start.
    grdExams->setFocus();
}

ExamCatalogue frmBuildFile::catalogue() const
{
    // A new catalogue on each call, built from the current connection and gRevenueID.
    return ExamCatalogue(*gConnection, gRevenueID);
}

ui::MoneyBox *frmBuildFile::rateBox(int rate)
{
    // rate must be 0 to 4, rates A to E in order.
    ui::Control<ui::MoneyBox> *boxes[] = {&txtRateA, &txtRateB, &txtRateC, &txtRateD, &txtRateE};
    return boxes[rate]->get();
}

void frmBuildFile::setStatus(const QString &text)
{
    lblStatus->setText(text);
}

void frmBuildFile::LoadExamList()
{
    db::Recordset rows = catalogue().list();
    // The grid is formatted and bound only when the list has rows.
    if (rows.RecordCount() > 0) {
        FormatExamGrid();
        grdExams->setDataSource(rows);
    }
}

void frmBuildFile::FormatExamGrid()
{
    ui::FlexGrid *grid = grdExams.get();
    grid->Clear();
    // The columns must follow list()'s column order; column 2 is the code read through CodeColumn.
    grid->setFormatString(QStringLiteral(" dumm | Exam Description | Exam Code | NucSectionID | Rate A | Rate B | Rate "
                                         "C| Rate D | Rate E | FixRate | Status "));
    // Zero widths hide the dummy column, the section and the fixed-rate flag.
    const int widths[] = {0, 3500, 900, 0, 1200, 1200, 1200, 1200, 1200, 0, 1100};
    for (int column = 0; column < 11; ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

void frmBuildFile::ShowExamDetails(const QString &code)
{
    // A code with no exam leaves the fields as they were.
    if (const std::optional<ExamDetails> exam = catalogue().details(code)) {
        showExam(*exam, true);
    }
}

void frmBuildFile::showExam(const ExamDetails &exam, bool ratesAsNumbers)
{
    txtCode->setText(exam.code);
    txtDecription->setText(exam.description);
    for (int rate = 0; rate < 5; ++rate) {
        const QString stored = exam.rates.value(rate);
        // Viewing shows each rate as its shortest number text ("1500.50" as "1500.5"); editing
        // shows the stored text. A rate missing from the list shows as empty.
        rateBox(rate)->setText(ratesAsNumbers ? ExamRate::numberText(stored) : stored);
    }
    chkCommon->setChecked(exam.common);
    chkActive->setChecked(exam.active);
    chkVariableRate->setChecked(exam.fixedRate);
}

void frmBuildFile::RefreshExamList()
{
    LoadExamList();
    // Only code, description and rates are emptied; the check boxes and the section list keep
    // their state.
    txtCode->clear();
    txtDecription->clear();
    for (int rate = 0; rate < 5; ++rate) {
        rateBox(rate)->clear();
    }
}

void frmBuildFile::enableListActions(bool enabled)
{
    for (ui::Control<ui::FlatButton> *button : {&btnEdit, &btnNew, &btnRefresh, &btnPrint}) {
        (*button)->setEnabled(enabled);
    }
    grdExams->setEnabled(enabled);
    // The search would show another exam in the fields being edited.
    txtSearch->setEnabled(enabled);
}

void frmBuildFile::selectExamRow(const QString &code)
{
    if (code.isEmpty()) {
        return;
    }
    ui::FlexGrid *grid = grdExams.get();
    // Fixed rows are skipped; each row with the code in turn becomes current with the whole row
    // selected, so with duplicates the last stays, and the grid scrolls only when that code cell
    // is out of view.
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        if (grid->TextMatrix(row, CodeColumn) != code) {
            continue;
        }
        grid->setCurrentCell(row, 0);
        grid->setColSel(grid->Cols() - 1);
        if (!grid->scrollingArea().contains(grid->cellRect(row, CodeColumn))) {
            grid->setTopRow(row);
        }
    }
}

void frmBuildFile::Form_GotFocus()
{
    // Coming back to the window resets the status to browsing.
    setStatus(ViewingStatus);
}

void frmBuildFile::focusInEvent(QFocusEvent *event)
{
    ui::Form::focusInEvent(event);
    ui::runHandler(this, [this] { Form_GotFocus(); });
}

bool frmBuildFile::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == btnSave.peek()) {
            // Each button's LostFocus handler runs through runHandler, like the other events here.
            ui::runHandler(this, [this] { btnSave_LostFocus(); });
        } else if (watched == btnCancel.peek()) {
            ui::runHandler(this, [this] { btnCancel_LostFocus(); });
        }
    }
    // The event is passed on in every case; the handlers only change the status.
    return ui::Form::eventFilter(watched, event);
}

void frmBuildFile::grdExams_Click()
{
    setStatus(QStringLiteral("Search Exams"));
    // Clicking a row shows that row's exam; the status then reads Search Exams.
    ShowExamDetails(grdExams->TextMatrix(grdExams->Row(), CodeColumn));
}

void frmBuildFile::grdExams_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    ShowExamDetails(grdExams->TextMatrix(grdExams->Row(), CodeColumn));
    // The current row's exam has already been shown, so F7 edits the exam in view.
    switch (keyCode) {
    case ui::vbKeyF5:
        btnRefresh_Click();
        break;
    case ui::vbKeyF7:
        btnEdit_Click();
        break;
    case ui::vbKeyF8:
        btnNew_Click();
        break;
    case ui::vbKeyF9:
        btnPrint_Click();
        break;
    default:
        break;
    }
}

void frmBuildFile::txtSearch_Change()
{
    const QString text = txtSearch->text();
    QString found;
    // By description, the first match the database gives is shown and its row selected; by code,
    // the typed text is the code, so "12 " shows exam 12 and selects the row whose code is "12".
    // No match selects nothing.
    if (cmbSearch->listIndex() == 0) {
        found = catalogue().findByDescription(text);
        if (!found.isEmpty()) {
            ShowExamDetails(found);
        }
    } else {
        ShowExamDetails(text);
        found = text.trimmed();
    }
    selectExamRow(found);
}

void frmBuildFile::txtSearch_KeyPress(int &keyAscii)
{
    // Enter is swallowed and sends focus to the grid, where F5, F7, F8 and F9 act.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        grdExams->setFocus();
    }
}

void frmBuildFile::txtDecription_KeyPress(int &keyAscii)
{
    // Enter here is what enables Save after New, which leaves it disabled.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        txtRateA->setFocus();
        btnSave->setEnabled(true);
    }
}

void frmBuildFile::txtRate_KeyPress(int rate, int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        // Enter moves from rate A through E, then on to the Medicare type.
        if (rate < 4) {
            rateBox(rate + 1)->setFocus();
        } else {
            cmbMedicareType->setFocus();
        }
    }
}

void frmBuildFile::btnNew_Click()
{
    fmeExamInfo->setEnabled(true);
    m_editMode = QStringLiteral("N");
    setStatus(QStringLiteral("Add new exam"));
    txtCode->clear();
    txtDecription->clear();
    for (int rate = 0; rate < 5; ++rate) {
        rateBox(rate)->clear();
    }
    // The list, its buttons and the search are locked while adding, so nothing else is shown in
    // the fields.
    enableListActions(false);
    // The code stays empty: add draws it.
    txtCode->setEnabled(false);
    // Focus goes to the description; Save stays disabled until Enter there.
    txtDecription->setFocus();
    btnCancel->setVisible(true);
    btnSave->setVisible(true);
    btnSave->setEnabled(false);
}

void frmBuildFile::btnEdit_Click()
{
    fmeExamInfo->setEnabled(true);
    btnSave->setEnabled(true);
    m_editMode = QStringLiteral("E");
    setStatus(QStringLiteral("Edit Exam"));
    // The code comes from the grid's current row; when it has no exam the fields keep what they
    // showed, and saving then ends with the not-in-catalogue message.
    const QString code = grdExams->TextMatrix(grdExams->Row(), CodeColumn);
    enableListActions(false);
    if (const std::optional<ExamDetails> exam = catalogue().details(code)) {
        showExam(*exam, false);
        // The exam's own section, so that saving keeps it.
        cmdSectionID->setListIndex(ExamCatalogue::sectionListIndex(exam->section));
    }
    btnSave->setVisible(true);
    btnCancel->setVisible(true);
}

void frmBuildFile::btnSave_Click()
{
    // An exam without a description, or a rate that is no amount, is refused before anything is saved.
    if ((m_editMode == QLatin1String("E") || m_editMode == QLatin1String("N"))
        && EnteredText::isBlank(txtDecription->text())) {
        // The check runs only in add or edit mode; the focus then goes back to the description.
        ui::message(QStringLiteral("Please enter the exam's description."), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Message"));
        txtDecription->setFocus();
        return;
    }
    ExamEntry entry;
    for (int rate = 0; rate < 5; ++rate) {
        // Every rate is taken before anything is saved; the first box whose text is no amount ends
        // the save with nothing written.
        const std::optional<Money> amount = rateBox(rate)->takeAmount();
        if (!amount) {
            return;
        }
        entry.rates << *amount;
    }
    setStatus(QStringLiteral("Add Nuclear Exam"));
    entry.code = txtCode->text();
    entry.description = txtDecription->text();
    entry.fixedRate = chkVariableRate->isChecked();
    entry.active = chkActive->isChecked();
    entry.common = chkCommon->isChecked();
    // Section index 0, 1 or 2 becomes "", "M" or "T" through sectionCode.
    entry.nonMedicare = cmbMedicareType->listIndex() == 0;
    entry.section = ExamCatalogue::sectionCode(cmdSectionID->listIndex());

    // Edit: an update that finds no exam keeps the window in edit mode; a success leaves it and
    // unlocks the list.
    if (m_editMode == QLatin1String("E")) {
        if (!catalogue().update(entry)) {
            ui::message(
                QStringLiteral("The exam \"%1\" is not in the catalogue. Nothing was saved.").arg(entry.code.trimmed()),
                ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
            return;
        }
        ui::message(QStringLiteral("Record Saved"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
        // After the message the list is reloaded and the fields emptied, then the window goes back
        // to browsing.
        RefreshExamList();
        btnSave->setVisible(false);
        btnCancel->setVisible(false);
        enableListActions(true);
        grdExams->setFocus();
    } else if (m_editMode == QLatin1String("N")) {
        // New: nullopt means the last code is already HighestCode (32767) or more.
        if (!catalogue().add(entry)) {
            ui::message(QStringLiteral("No new exam code can be given: the catalogue has reached code %1. Nothing "
                                       "was saved.")
                            .arg(ExamCatalogue::HighestCode),
                        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
            return;
        }
        btnSave->setEnabled(false);
        ui::message(QStringLiteral("Record Saved"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
        RefreshExamList();
        // Still adding: the next exam starts at its description (Enter there enables Save again).
        txtDecription->setFocus();
        txtDecription->selectAll();
    }
}

void frmBuildFile::btnCancel_Click()
{
    txtCode->setEnabled(true);
    enableListActions(true);
    grdExams->setFocus();
    btnCancel->setVisible(false);
    btnSave->setVisible(false);
    // Cancel writes nothing: the entered values stay in the fields until a refresh, a row choice
    // or New replaces them.
    setStatus(QStringLiteral("Cancel Nuclear Exams"));
    fmeExamInfo->setEnabled(false);
}

void frmBuildFile::btnRefresh_Click()
{
    setStatus(ViewingStatus);
    RefreshExamList();
}

void frmBuildFile::btnPrint_Click()
{
    setStatus(QStringLiteral("Print Nuclear Exams"));
    hide();
    // The window comes back when the viewer closes, and also when the report cannot be opened.
    const auto showAgain = qScopeGuard([this] {
        // Shown again only while still loaded, so an unload during the report does not bring it
        // back.
        if (isLoaded()) {
            show();
        }
    });
    OpenReportFile(ReportPath(QStringLiteral("NucExams.RPT")), QStringLiteral("NUCLEAR"), {});
    ShowReport(false, QStringLiteral("List of Nuclear Procedures"), false);
}

void frmBuildFile::btnExit_Click()
{
    unload();
}

void frmBuildFile::btnSave_LostFocus()
{
    setStatus(ViewingStatus);
}

void frmBuildFile::btnCancel_LostFocus()
{
    setStatus(ViewingStatus);
}

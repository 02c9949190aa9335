// The entry grid of the ward request windows.
#include "ward/WardEntryGrid.h"

#include "platform/ui/CellEditorHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/value/Format.h"
#include "ward/WardRequestKind.h"

#include <QLabel>
#include <algorithm>

namespace {

// This is the title of the inactive-record message only.
const QString MessageTitle = QStringLiteral("Message");

// The editor's length limit per column (0: none).
constexpr std::array<int, WardEntryGrid::ColumnCount> ColumnMaxLength {0, 5, 35, 8, 3, 3, 30, 0, 0};

// Only Code, Freq, Quantity and Remarks have a prompt. For any other column the result is empty,
// and txtEntry_Change then leaves the old prompt showing.
QString promptOf(int col)
{
    switch (col) {
    case WardEntryGrid::ColCode:
        return QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
    case WardEntryGrid::ColFreq:
        return QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
    case WardEntryGrid::ColQuantity:
        return QStringLiteral("Type Quantity to request then Press <Enter>....");
    case WardEntryGrid::ColRemarks:
        return QStringLiteral("Type Addition Remarks and then Press <Enter>....");
    default:
        return QString();
    }
}

// Quantity and Amount take Backspace and the characters from the full stop to the digit 9.
int numericCellKey(int keyAscii)
{
    // Any other key becomes 0, and txtEntry_KeyPress stores that 0 back, so the key is dropped.
    return keyAscii == ui::vbKeyBack || (keyAscii >= '.' && keyAscii <= '9') ? keyAscii : 0;
}

// The Delete button empties the only line and keeps it, removes any other, and leaves the editor on the
// current cell.
const ui::LineEntry<QList<WardEntryGrid::Line>>::Deletion DeleteButton {ui::LineEntryRules::OnlyLine::Emptied, false,
                                                                        ui::LineEntryRules::EditorAfter::CurrentCell};

// A value that is not set shows as an empty cell, not as zero.
QString plainOrEmpty(const std::optional<Money> &amount)
{
    return amount ? format::plain(*amount) : QString();
}

} // namespace

// m_entry is built from m_host and &m_lines. The language initializes members in declaration
// order, so both must be declared before m_entry. Every cell's text comes from text() through
// m_lines.
WardEntryGrid::WardEntryGrid(ui::Form *form, ui::FlexGrid *grid, ui::TextBox *txtEntry, QLabel *lblMessage,
                             const WardRequestKind &kind, Patient patient, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_grid(grid)
    , m_text(txtEntry)
    , m_prompt(lblMessage)
    , m_host(new ui::CellEditorHost(grid, txtEntry, nullptr, this))
    , m_kind(kind)
    , m_patient(std::move(patient))
    , m_lookup(kind)
    , m_lines(grid, [this](const Line &line, int row, int col) { return text(line, row, col); })
    , m_entry(form, grid, m_host, &m_lines, ui::LineEntryRules::wardLines(), [this] { enterCurrentCell(); })
{
    // Numbered again, the lines lose the blank they were added with.
    m_entry.setRenumbering([](Line &line) { line.spacedNumber = false; });
    // Grid and editor events reach their handlers through ui::guarded with the form.
    connect(grid, &ui::FlexGrid::EnterCell, this, ui::guarded(form, [this] { mshflexEntry_EnterCell(); }));
    connect(grid, &ui::FlexGrid::LeaveCell, this, ui::guarded(form, [this] { mshflexEntry_LeaveCell(); }));
    connect(txtEntry, &ui::TextBox::Change, this, ui::guarded(form, [this] { txtEntry_Change(); }));
    connect(txtEntry, &ui::TextBox::KeyPress, this,
            ui::guarded(form, [this](int &keyAscii) { txtEntry_KeyPress(keyAscii); }));
    connect(txtEntry, &ui::TextBox::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { txtEntry_KeyDown(keyCode, shift); }));
}

WardEntryGrid::~WardEntryGrid() = default;

// The ward's column layout: what each column shows of its line.
QString WardEntryGrid::text(const Line &line, int row, int col) const
{
    // Number shows the row with a leading blank while spacedNumber holds; row 3 shows " 3". Unit
    // price follows only the kind's outPatientPrices, whereas unitPrice also asks the patient.
    switch (col) {
    case ColNumber:
        return (line.spacedNumber ? QStringLiteral(" ") : QString()) + QString::number(row);
    case ColCode:
        return line.code;
    case ColDescription:
        return line.description;
    case ColFreq:
        return line.freq;
    case ColQuantity:
        return plainOrEmpty(line.quantity);
    case ColAmount:
        return plainOrEmpty(line.amount);
    case ColRemarks:
        return line.remarks;
    case ColSpare:
        return line.spare;
    case ColUnitPrice:
        return plainOrEmpty(m_kind.outPatientPrices ? line.priceOut : line.priceIn);
    default:
        return QString();
    }
}

void WardEntryGrid::layOut()
{
    m_grid->setCols(ColumnCount - 1);
    // Only Amount is exempt at first. enterCode later fills slots 1 to 3. A 0 slot names the
    // number column, which ExcemptCol refuses anyway.
    m_exemptColumns = {0, 0, ColAmount, 0, 0, 0};

    m_grid->Clear();
    m_grid->setFormatString(
        QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |"));
    m_grid->setCols(ColumnCount);
    m_grid->setRows(2);
    m_lines.reset();
    m_lines.draw(1);

    // The widths in the order they depend on each other; Amount, Spare and Unit price all but hidden.
    const int quantity = ui::twipsWidth(m_grid) / 11;
    const int number = m_grid->ColWidth(ColFreq) / 3 + 50;
    const int code = number + 500;
    m_grid->setColWidth(ColQuantity, quantity);
    m_grid->setColWidth(ColNumber, number);
    m_grid->setColWidth(ColCode, code);
    m_grid->setColWidth(ColDescription, code * 4 + (m_kind.freqColumn ? 0 : 1000));
    m_grid->setColWidth(ColFreq, m_kind.freqColumn ? number + 500 : 0);
    // Widths of 1 or 0 keep these columns out of editing, because ExcemptCol skips any column 1
    // twip wide or less.
    m_grid->setColWidth(ColAmount, m_kind.freqColumn ? 1 : 0);
    m_grid->setColWidth(ColRemarks, quantity * 2 + 500);
    m_grid->setColWidth(ColSpare, 1);
    m_grid->setColWidth(ColUnitPrice, 1);

    m_host->setColumnCount(ColumnCount);
    for (int col = 0; col < ColumnCount; ++col) {
        ui::CellEditorHost::Column &column = m_host->column(col);
        // Number, Spare and Unit price are locked. Quantity and Amount take only the numeric keys,
        // and every other column is typed in upper case.
        column.locked = col == ColNumber || col >= ColSpare;
        column.maxLength = ColumnMaxLength[col];
        if (col == ColQuantity || col == ColAmount) {
            column.keyFilter = numericCellKey;
        } else {
            column.keyRules = ui::KeyRule::UpperCase;
        }
    }

    const int first = m_entry.rules().firstEntryColumn;
    // PutTextBox takes column before row, which is the reverse of setCurrentCell and placeEditor.
    m_grid->setCurrentCell(1, first);
    if (m_prompt) {
        m_prompt->setText(promptOf(first));
    }
    PutTextBox(first, 1);
}

// ---- lines ----

Money WardEntryGrid::unitPrice(const Line &line) const
{
    // A "00" line, or an item with no inpatient price, costs zero.
    if (line.isFreeLine() || !line.priceIn) {
        return Money();
    }
    // Outpatient prices apply only when the kind uses them, the patient's outPatient callback is
    // set, and it returns true. A missing outpatient price then counts as zero.
    const bool outPatient = m_kind.outPatientPrices && m_patient.outPatient && m_patient.outPatient();
    return outPatient ? line.priceOut.value_or(Money()) : *line.priceIn;
}

void WardEntryGrid::computeAmount(int row)
{
    Line &current = lineAt(row);
    // Without a quantity the amount is left as it was; enterCode has just set it to the inpatient
    // price. With a quantity, price 12.50 times quantity 2 gives 25.00.
    if (current.quantity) {
        current.amount = unitPrice(current).times(*current.quantity);
        m_lines.drawCell(row, ColAmount);
    }
}

std::optional<Money> WardEntryGrid::quantityOf(const QString &text)
{
    const QString typed = text.trimmed();
    int digits = 0;
    int points = 0;
    // Only ASCII digits and full stops are allowed. "1.5" and " 2 " pass. "-1", "1.2.3" and "."
    // fail, and "0" fails the test for a value above zero.
    for (const QChar c : typed) {
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if (c == QLatin1Char('.')) {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) {
        return std::nullopt;
    }
    const std::optional<Money> quantity = Money::parse(typed);
    if (!quantity || *quantity <= Money()) {
        return std::nullopt;
    }
    return quantity;
}

// Every entry of the line goes; its number stays as it shows.
void WardEntryGrid::blankLine(int row)
{
    Line &current = lineAt(row);
    // The spacing is kept across the reset so the number cell redraws exactly as before.
    const bool spaced = current.spacedNumber;
    current = Line();
    current.spacedNumber = spaced;
    m_lines.draw(row);
}

// ---- the procedures ----

void WardEntryGrid::PutTextBox(int col, int row)
{
    if (!ExcemptCol(col)) {
        m_entry.placeEditor(row, col);
    }
}

bool WardEntryGrid::ExcemptCol(int col) const
{
    // The number column, Spare and everything after it, and any hidden column are always exempt.
    // The exempt list is ignored on a "00" line of the current row, so its description and amount
    // can be typed.
    if (col <= ColNumber || col >= ColSpare || m_grid->ColWidth(col) <= 1) {
        return true;
    }
    const bool freeLine = m_lines.isLine(m_grid->Row()) && line(m_grid->Row()).code == Line::FreeLineCode;
    return !freeLine && std::find(m_exemptColumns.begin(), m_exemptColumns.end(), col) != m_exemptColumns.end();
}

bool WardEntryGrid::CompleteRow(int row) const
{
    const Line &shown = line(row);
    // A line is complete with a code, a frequency when the kind shows that column, a quantity and
    // an amount.
    return !shown.code.isEmpty() && (!m_kind.freqColumn || !shown.freq.isEmpty()) && shown.quantity && shown.amount;
}

void WardEntryGrid::AddRow(int row)
{
    const int last = m_grid->Rows() - 1;
    // A new line is added only when this row is complete and, if there is more than one line, the
    // last row is complete too. This stops a second blank line from appearing. With Rows() at 2,
    // only the row itself is checked.
    if (!CompleteRow(row) || (last > 1 && !CompleteRow(last))) {
        return;
    }
    m_lines.append();
}

// The editor and the current cell go to the last line's Code together (LineEntryRules::wardLines), so
// what is typed next lands on the line the editor lies over.
void WardEntryGrid::DeleteRow(int row)
{
    m_entry.deleteByF3(row);
}

bool WardEntryGrid::Check_Code(const QString &code) const
{
    const QString wanted = code.trimmed();
    // The current row is left out, so re-entering a line's own code is not counted as a duplicate.
    return m_entry.codeElsewhere(m_grid->Row(),
                                 [&wanted](const Line &other) { return other.code.trimmed() == wanted; });
}

bool WardEntryGrid::QualifiedRow(int row) const
{
    return line(row).hasEntries();
}

void WardEntryGrid::deleteCurrentLineAsked()
{
    const int row = m_grid->Row();
    if (!QualifiedRow(row)) {
        ui::message(QStringLiteral("Row cannot be deleted because there are no entries yet."), ui::Buttons::OK,
                    ui::Icon::Information, QStringLiteral("MESSAGE"));
        return;
    }
    const ui::Answer answer = ui::message(QStringLiteral("Are you sure to delete the request?"), ui::Buttons::YesNo,
                                          ui::Icon::Question, QStringLiteral("MESSAGE"));
    if (answer == ui::Answer::Yes) {
        // No leaves every line in place and only renumbers.
        m_entry.deleteLine(row, DeleteButton);
    } else {
        m_entry.renumber();
    }
}

void WardEntryGrid::repriceLines()
{
    // Only lines with a code are repriced. A "00" line gets a zero amount again.
    for (int row = 1; row <= m_lines.count(); ++row) {
        if (!line(row).code.isEmpty()) {
            computeAmount(row);
        }
    }
}

QList<WardEntryGrid::Line> WardEntryGrid::completeLines() const
{
    QList<Line> lines;
    for (int row = 1; row <= m_lines.count(); ++row) {
        if (CompleteRow(row)) {
            lines.append(line(row));
        }
    }
    return lines;
}

QList<WardEntryGrid::IncompleteLine> WardEntryGrid::incompleteLines() const
{
    QList<IncompleteLine> lines;
    for (int row = 1; row <= m_lines.count(); ++row) {
        // Empty lines and complete lines are skipped.
        if (!QualifiedRow(row) || CompleteRow(row)) {
            continue;
        }
        const Line &shown = line(row);
        IncompleteLine incomplete {row, {}};
        if (shown.code.isEmpty()) {
            // Missing entries are named by the grid's column titles. For example, a line with a
            // code and quantity but no frequency, on a kind with that column, lists only "Freq.".
            incomplete.missing << m_grid->TextMatrix(0, ColCode).trimmed();
        }
        if (m_kind.freqColumn && shown.freq.isEmpty()) {
            incomplete.missing << m_grid->TextMatrix(0, ColFreq).trimmed();
        }
        if (!shown.quantity) {
            incomplete.missing << m_grid->TextMatrix(0, ColQuantity).trimmed();
        }
        // If code, frequency and quantity are all there, the amount must be what is missing.
        if (incomplete.missing.isEmpty()) {
            incomplete.missing << m_grid->TextMatrix(0, ColAmount).trimmed();
        }
        lines.append(incomplete);
    }
    return lines;
}

void WardEntryGrid::enterCurrentCell()
{
    const int col = m_grid->Col();
    // The editor is closed rather than placed over a cell that can't be edited.
    if (ExcemptCol(col)) {
        m_host->leaveCell();
        return;
    }
    PutTextBox(col, m_grid->Row());
}

// ---- handlers ----

void WardEntryGrid::mshflexEntry_EnterCell()
{
    PutTextBox(m_grid->Col(), m_grid->Row());
}

void WardEntryGrid::mshflexEntry_LeaveCell()
{
    // The editor closes and is emptied before the row is checked, so its text never carries into
    // the next cell.
    m_host->leaveCell();
    m_text->clear();
    const int row = m_grid->Row();
    if (m_lines.isLine(row) && CompleteRow(row) && m_grid->Col() < ColSpare) {
        AddRow(row);
    }
}

void WardEntryGrid::txtEntry_Change()
{
    // The prompt follows the current column on every change and stays as it was for columns with
    // none.
    const QString prompt = promptOf(m_grid->Col());
    if (m_prompt && !prompt.isEmpty()) {
        m_prompt->setText(prompt);
    }
}

void WardEntryGrid::txtEntry_KeyPress(int &keyAscii)
{
    // The key is filtered by the current column's rules from layOut. A 0 result drops the key.
    keyAscii = m_host->filterKey(keyAscii);
}

void WardEntryGrid::txtEntry_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    int col = m_grid->Col();
    switch (keyCode) {
    // Home steps one column left, then past exempt columns, never below Code. For example, from
    // Quantity with Freq hidden and Description exempt, it goes Freq, then Description, then Code.
    // End does the same to the right, up to Remarks.
    case ui::vbKeyHome:
        if (col > ColCode) {
            --col;
        }
        while (ExcemptCol(col) && col > ColCode) {
            --col;
        }
        m_grid->setCol(col);
        break;
    case ui::vbKeyEnd:
        if (col < ColRemarks) {
            ++col;
        }
        while (ExcemptCol(col) && col < ColRemarks) {
            ++col;
        }
        m_grid->setCol(col);
        break;
    case ui::vbKeyUp:
        m_entry.moveLine(-1);
        break;
    case ui::vbKeyDown:
        m_entry.moveLine(1);
        break;
    case ui::vbKeyReturn:
        // Enter is consumed here. The editor moves on only when the column's entry is accepted;
        // otherwise it stays on the cell to be corrected.
        keyCode = 0;
        if (enterColumn(col)) {
            moveOnAfterEnter(col);
        }
        return;
    default:
        // Left and Right move the caret in the editor; other keys are typed.
        return;
    }
    // Every key handled above is consumed, and the editor is placed over the cell it reached.
    keyCode = 0;
    afterMove();
}

// ---- Enter ----

bool WardEntryGrid::enterColumn(int col)
{
    const int row = m_grid->Row();
    switch (col) {
    case ColCode:
        return enterCode();
    case ColDescription:
        // Description and Remarks are taken just as typed, with no check.
        lineAt(row).description = m_text->text();
        m_lines.drawCell(row, ColDescription);
        return true;
    case ColFreq:
        return enterFreq();
    case ColQuantity:
        return enterQuantity();
    case ColRemarks:
        lineAt(row).remarks = m_text->text();
        m_lines.drawCell(row, ColRemarks);
        return true;
    default:
        return true;
    }
}

bool WardEntryGrid::enterCode()
{
    const int row = m_grid->Row();
    const QString typed = m_text->text();
    if (typed.trimmed() == Line::FreeLineCode) {
        enterFreeLine();
        return true;
    }
    // Once a code is entered, Description becomes exempt. Without a Freq column, Freq and Amount
    // become exempt as well.
    m_exemptColumns[1] = ColDescription;
    if (!m_kind.freqColumn) {
        m_exemptColumns[2] = ColFreq;
        m_exemptColumns[3] = ColAmount;
    }

    QString code = typed;
    // A code whose format::val value is not above zero is picked through the lookup with the
    // editor. An empty pick leaves the line unchanged and the editor where it is.
    if (format::val(typed) <= Money()) {
        code = m_lookup.pickItem(*m_text);
        m_text->setText(code);
        if (code.isEmpty()) {
            return false;
        }
    }
    const std::optional<WardItemLookup::Item> item = m_lookup.findItem(code);
    if (!item) {
        ui::message(QStringLiteral("Code Not Exists!"));
        return false;
    }
    if (item->inactive) {
        ui::message(QStringLiteral("Record is inactive...please reenter..."), ui::Buttons::OK, ui::Icon::Exclamation,
                    MessageTitle);
        return false;
    }
    m_text->setText(item->code);
    // A code already on another line is refused through m_entry before the line changes.
    if (Check_Code(item->code)) {
        m_entry.refuseCarriedCode([] { ui::message(QStringLiteral("Can't Request the Same Medicine!")); });
        return false;
    }
    // With no idNum callback the checks use an empty id.
    const QString idNum = m_patient.idNum ? m_patient.idNum() : QString();
    // An item refused by either check empties both the editor and the line's code.
    if (m_lookup.abandonedAsRequested(idNum, item->code) || m_lookup.abandonedAsProcessedToday(idNum, item->code)) {
        m_text->clear();
        lineAt(row).code.clear();
        m_lines.drawCell(row, ColCode);
        return false;
    }
    Line &current = lineAt(row);
    current.code = item->code;
    current.description = item->name;
    // The amount starts at the inpatient price. computeAmount then replaces it whenever the line
    // already has a quantity.
    current.amount = item->priceIn;
    current.priceIn = item->priceIn;
    current.priceOut = item->priceOut;
    current.spare = QStringLiteral("0");
    computeAmount(row);
    m_lines.draw(row);
    return true;
}

// "00": a line for an item outside the lists. Its Code keeps "00", so the line's description is
// typed and the line can be completed; it is priced by whoever fills the request.
void WardEntryGrid::enterFreeLine()
{
    const int row = m_grid->Row();
    m_text->clear();
    // Only the quantity survives the blanking. With it, computeAmount sets the amount to zero,
    // which still counts as set for CompleteRow.
    const std::optional<Money> quantity = line(row).quantity;
    blankLine(row);
    Line &current = lineAt(row);
    current.code = Line::FreeLineCode;
    current.quantity = quantity;
    computeAmount(row);
    m_lines.draw(row);
}

bool WardEntryGrid::enterFreq()
{
    const std::optional<WardItemLookup::Dosage> dosage = m_lookup.findDosage(m_text->text());
    if (!dosage) {
        ui::message(QStringLiteral("Dosage Code Does not Exist !"));
        return false;
    }
    const int row = m_grid->Row();
    Line &current = lineAt(row);
    current.freq = dosage->code;
    // The dosage's frequency is the quantity it takes, when it is one.
    if (const std::optional<Money> quantity = quantityOf(dosage->frequency)) {
        current.quantity = quantity;
        computeAmount(row);
    }
    m_lines.draw(row);
    return true;
}

bool WardEntryGrid::enterQuantity()
{
    const QString typed = m_text->text();
    // The zero check comes first, so it gives its own message. A positive value with stray
    // characters fails only the stricter second check.
    if (format::val(typed) <= Money()) {
        ui::message(QStringLiteral("Quantity should be greater than zero!"));
        return false;
    }
    const std::optional<Money> quantity = quantityOf(typed);
    if (!quantity) {
        ui::message(QStringLiteral("Quantity should be a number such as 2 or 1.5!"));
        return false;
    }
    const int row = m_grid->Row();
    lineAt(row).quantity = quantity;
    computeAmount(row);
    m_lines.drawCell(row, ColQuantity);
    return true;
}

void WardEntryGrid::moveOnAfterEnter(int col)
{
    const int row = m_grid->Row();
    // The line is added before moving, so Enter on the last complete line's Remarks has a next row
    // to go to.
    if (CompleteRow(row) && col < ColSpare) {
        AddRow(row);
    }
    if (col == ColRemarks) {
        // Remarks wraps to Code on the next row, or to Code on the same row when this is the last
        // row. Any other column moves to the next non-exempt column, up to Remarks.
        m_grid->setCol(ColCode);
        if (row < m_grid->Rows() - 1) {
            m_grid->setRow(row + 1);
        }
    } else {
        int next = col;
        do {
            ++next;
        } while (ExcemptCol(next) && next < ColRemarks);
        m_grid->setCol(next);
    }
    afterMove();
}

void WardEntryGrid::afterMove()
{
    // The editor follows the grid's current cell, unless that cell is exempt.
    PutTextBox(m_grid->Col(), m_grid->Row());
}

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
#include <QTableWidgetItem>
#include <algorithm>

namespace {

// A line's selling prices, kept on its Code cell so they move with the line.
constexpr int PriceInRole = Qt::UserRole + 201;
constexpr int PriceOutRole = Qt::UserRole + 202;

const QString FreeLineCode = QStringLiteral("00");
const QString MessageTitle = QStringLiteral("Message");

// The editor's length limit per column (0: none).
constexpr std::array<int, WardEntryGrid::ColumnCount> ColumnMaxLength {0, 5, 35, 8, 3, 3, 30, 0, 0};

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
    return keyAscii == ui::vbKeyBack || (keyAscii >= '.' && keyAscii <= '9') ? keyAscii : 0;
}

} // namespace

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
{
    // Enter writes a cell; typing does not.
    m_host->setWriteThrough(false);
    connect(grid, &ui::FlexGrid::EnterCell, this, ui::guarded(form, [this] { mshflexEntry_EnterCell(); }));
    connect(grid, &ui::FlexGrid::LeaveCell, this, ui::guarded(form, [this] { mshflexEntry_LeaveCell(); }));
    connect(txtEntry, &ui::TextBox::Change, this, ui::guarded(form, [this] { txtEntry_Change(); }));
    connect(txtEntry, &ui::TextBox::KeyPress, this,
            ui::guarded(form, [this](int &keyAscii) { txtEntry_KeyPress(keyAscii); }));
    connect(txtEntry, &ui::TextBox::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { txtEntry_KeyDown(keyCode, shift); }));
}

WardEntryGrid::~WardEntryGrid() = default;

void WardEntryGrid::layOut()
{
    m_grid->setCols(ColumnCount - 1);
    m_exemptColumns = {0, 0, ColAmount, 0, 0, 0};
    m_rowCounter = 1;

    m_grid->Clear();
    m_grid->setFormatString(
        QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |"));
    m_grid->setCols(ColumnCount);
    m_grid->setRows(2);
    setCell(1, ColNumber, QStringLiteral(" 1"));

    // The widths in the order they depend on each other; Amount, Spare and Unit price all but hidden.
    const int quantity = ui::twipsWidth(m_grid) / 11;
    const int number = m_grid->ColWidth(ColFreq) / 3 + 50;
    const int code = number + 500;
    m_grid->setColWidth(ColQuantity, quantity);
    m_grid->setColWidth(ColNumber, number);
    m_grid->setColWidth(ColCode, code);
    m_grid->setColWidth(ColDescription, code * 4 + (m_kind.freqColumn ? 0 : 1000));
    m_grid->setColWidth(ColFreq, m_kind.freqColumn ? number + 500 : 0);
    m_grid->setColWidth(ColAmount, m_kind.freqColumn ? 1 : 0);
    m_grid->setColWidth(ColRemarks, quantity * 2 + 500);
    m_grid->setColWidth(ColSpare, 1);
    m_grid->setColWidth(ColUnitPrice, 1);

    m_host->setColumnCount(ColumnCount);
    for (int col = 0; col < ColumnCount; ++col) {
        ui::CellEditorHost::Column &column = m_host->column(col);
        column.locked = col == ColNumber || col >= ColSpare;
        column.maxLength = ColumnMaxLength[col];
        if (col == ColQuantity || col == ColAmount) {
            column.keyFilter = numericCellKey;
        } else {
            column.keyRules = ui::KeyRule::UpperCase;
        }
    }
    m_host->setPlacement({25, 25, -20, false});

    m_grid->setCurrentCell(1, ColCode);
    if (m_prompt) {
        m_prompt->setText(promptOf(ColCode));
    }
    PutTextBox(ColCode, 1);
}

// ---- cells ----

QString WardEntryGrid::cell(int row, int col) const
{
    return m_grid->TextMatrix(row, col);
}

void WardEntryGrid::setCell(int row, int col, const QString &text)
{
    m_grid->setTextMatrix(row, col, text);
}

namespace {

QTableWidgetItem *codeItem(ui::FlexGrid &grid, int row)
{
    QTableWidgetItem *item = grid.item(row - grid.FixedRows(), WardEntryGrid::ColCode - grid.FixedCols());
    if (!item) {
        grid.setTextMatrix(row, WardEntryGrid::ColCode, QString());
        item = grid.item(row - grid.FixedRows(), WardEntryGrid::ColCode - grid.FixedCols());
    }
    return item;
}

} // namespace

void WardEntryGrid::setItemPrices(int row, const WardItemLookup::Item &item)
{
    QTableWidgetItem *code = codeItem(*m_grid, row);
    code->setData(PriceInRole, QVariant::fromValue(item.priceIn.micros()));
    code->setData(PriceOutRole, QVariant::fromValue(item.priceOut.micros()));
}

Money WardEntryGrid::unitPrice(int row) const
{
    const QTableWidgetItem *code = codeItem(*m_grid, row);
    if (cell(row, ColCode).trimmed() == FreeLineCode || !code->data(PriceInRole).isValid()) {
        return Money();
    }
    const bool outPatient = m_kind.outPatientPrices && m_patient.outPatient && m_patient.outPatient();
    return Money::fromMicros(code->data(outPatient ? PriceOutRole : PriceInRole).toLongLong());
}

void WardEntryGrid::computeAmount(int row)
{
    if (const std::optional<Money> quantity = quantityOf(cell(row, ColQuantity))) {
        setCell(row, ColAmount, format::plain(unitPrice(row).times(*quantity)));
    }
}

std::optional<Money> WardEntryGrid::quantityOf(const QString &text)
{
    const QString typed = text.trimmed();
    int digits = 0;
    int points = 0;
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

void WardEntryGrid::blankLine(int row)
{
    for (int col = ColCode; col < m_grid->Cols(); ++col) {
        setCell(row, col, QString());
    }
    QTableWidgetItem *code = codeItem(*m_grid, row);
    code->setData(PriceInRole, QVariant());
    code->setData(PriceOutRole, QVariant());
}

void WardEntryGrid::renumber()
{
    for (int row = m_grid->FixedRows(); row < m_grid->Rows(); ++row) {
        setCell(row, ColNumber, QString::number(row));
    }
}

// ---- the procedures ----

void WardEntryGrid::PutTextBox(int col, int row)
{
    if (ExcemptCol(col)) {
        return;
    }
    if (row == m_grid->Row() && col == m_grid->Col()) {
        m_host->enterCell();
        return;
    }
    m_host->placeTextEditor(row, col);
    m_text->setText(cell(row, col));
}

bool WardEntryGrid::ExcemptCol(int col) const
{
    if (col <= ColNumber || col >= ColSpare || m_grid->ColWidth(col) <= 1) {
        return true;
    }
    const bool freeLine = cell(m_grid->Row(), ColCode) == FreeLineCode;
    return !freeLine && std::find(m_exemptColumns.begin(), m_exemptColumns.end(), col) != m_exemptColumns.end();
}

bool WardEntryGrid::CompleteRow(int row) const
{
    for (int col : {ColAmount, ColQuantity, ColFreq, ColCode}) {
        if ((col != ColFreq || m_kind.freqColumn) && cell(row, col).isEmpty()) {
            return false;
        }
    }
    return true;
}

void WardEntryGrid::AddRow(int row)
{
    const int last = m_grid->Rows() - 1;
    if (!CompleteRow(row) || (last > 1 && !CompleteRow(last))) {
        return;
    }
    ++m_rowCounter;
    m_grid->AddItem(QString());
    setCell(m_grid->Rows() - 1, ColNumber, QStringLiteral(" ") + QString::number(m_rowCounter));
}

void WardEntryGrid::DeleteRow(int row)
{
    if (row == m_grid->FixedRows()) {
        blankLine(m_grid->Row());
    } else if (m_grid->RemoveItem(row)) {
        --m_rowCounter;
    }
    renumber();
    // The editor and the current cell go to the last line's Code together, so what is typed next
    // lands on the line the editor lies over.
    const int last = m_grid->Rows() - 1;
    m_grid->setCurrentCell(last, ColCode);
    PutTextBox(ColCode, last);
}

bool WardEntryGrid::Check_Code(const QString &code) const
{
    const QString wanted = code.trimmed();
    for (int row = m_grid->FixedRows(); row < m_grid->Rows(); ++row) {
        if (row != m_grid->Row() && cell(row, ColCode).trimmed() == wanted) {
            return true;
        }
    }
    return false;
}

bool WardEntryGrid::QualifiedRow(int row) const
{
    for (int col = ColCode; col < m_grid->Cols(); ++col) {
        if (!cell(row, col).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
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
        if (m_grid->Rows() > 2) {
            m_grid->RemoveItem(row);
            --m_rowCounter;
            enterCurrentCell();
        } else {
            m_text->clear();
            blankLine(row);
            enterCurrentCell();
        }
    }
    renumber();
}

void WardEntryGrid::repriceLines()
{
    for (int row = m_grid->FixedRows(); row < m_grid->Rows(); ++row) {
        if (!cell(row, ColCode).isEmpty()) {
            computeAmount(row);
        }
    }
}

QList<WardEntryGrid::Line> WardEntryGrid::completeLines() const
{
    QList<Line> lines;
    for (int row = m_grid->FixedRows(); row < m_grid->Rows(); ++row) {
        if (CompleteRow(row)) {
            lines.append({row, cell(row, ColCode), cell(row, ColDescription), cell(row, ColFreq),
                          cell(row, ColQuantity), cell(row, ColAmount), cell(row, ColRemarks), cell(row, ColSpare)});
        }
    }
    return lines;
}

QList<WardEntryGrid::IncompleteLine> WardEntryGrid::incompleteLines() const
{
    QList<IncompleteLine> lines;
    for (int row = m_grid->FixedRows(); row < m_grid->Rows(); ++row) {
        if (!QualifiedRow(row) || CompleteRow(row)) {
            continue;
        }
        IncompleteLine line {row, {}};
        for (int col : {ColCode, ColFreq, ColQuantity}) {
            if ((col != ColFreq || m_kind.freqColumn) && cell(row, col).isEmpty()) {
                line.missing << m_grid->TextMatrix(0, col).trimmed();
            }
        }
        if (line.missing.isEmpty()) {
            line.missing << m_grid->TextMatrix(0, ColAmount).trimmed();
        }
        lines.append(line);
    }
    return lines;
}

void WardEntryGrid::enterCurrentCell()
{
    const int col = m_grid->Col();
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
    m_host->leaveCell();
    m_text->clear();
    const int row = m_grid->Row();
    if (CompleteRow(row) && m_grid->Col() < ColSpare) {
        AddRow(row);
    }
}

void WardEntryGrid::txtEntry_Change()
{
    const QString prompt = promptOf(m_grid->Col());
    if (m_prompt && !prompt.isEmpty()) {
        m_prompt->setText(prompt);
    }
}

void WardEntryGrid::txtEntry_KeyPress(int &keyAscii)
{
    keyAscii = m_host->filterKey(keyAscii);
}

void WardEntryGrid::txtEntry_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    int col = m_grid->Col();
    const int row = m_grid->Row();
    switch (keyCode) {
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
        if (row > m_grid->FixedRows()) {
            m_grid->setRow(row - 1);
        }
        break;
    case ui::vbKeyDown:
        if (row < m_grid->Rows() - 1) {
            m_grid->setRow(row + 1);
        }
        break;
    case ui::vbKeyReturn:
        keyCode = 0;
        if (enterColumn(col)) {
            moveOnAfterEnter(col);
        }
        return;
    default:
        // Left and Right move the caret in the editor; other keys are typed.
        return;
    }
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
        setCell(row, ColDescription, m_text->text());
        return true;
    case ColFreq:
        return enterFreq();
    case ColQuantity:
        return enterQuantity();
    case ColRemarks:
        setCell(row, ColRemarks, m_text->text());
        return true;
    default:
        return true;
    }
}

bool WardEntryGrid::enterCode()
{
    const int row = m_grid->Row();
    const QString typed = m_text->text();
    if (typed.trimmed() == FreeLineCode) {
        enterFreeLine();
        return true;
    }
    m_exemptColumns[1] = ColDescription;
    if (!m_kind.freqColumn) {
        m_exemptColumns[2] = ColFreq;
        m_exemptColumns[3] = ColAmount;
    }

    QString code = typed;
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
    if (Check_Code(item->code)) {
        ui::message(QStringLiteral("Can't Request the Same Medicine!"));
        m_text->clear();
        return false;
    }
    const QString idNum = m_patient.idNum ? m_patient.idNum() : QString();
    if (m_lookup.abandonedAsRequested(idNum, item->code) || m_lookup.abandonedAsProcessedToday(idNum, item->code)) {
        m_text->clear();
        setCell(row, ColCode, QString());
        return false;
    }
    setCell(row, ColCode, item->code);
    setCell(row, ColDescription, item->name);
    setCell(row, ColAmount, format::plain(item->priceIn));
    setCell(row, ColUnitPrice, format::plain(m_kind.outPatientPrices ? item->priceOut : item->priceIn));
    setCell(row, ColSpare, QStringLiteral("0"));
    setItemPrices(row, *item);
    computeAmount(row);
    return true;
}

// "00": a line for an item outside the lists. Its Code keeps "00", so the line's description is
// typed and the line can be completed; it is priced by whoever fills the request.
void WardEntryGrid::enterFreeLine()
{
    const int row = m_grid->Row();
    m_text->clear();
    const QString quantity = cell(row, ColQuantity);
    blankLine(row);
    setCell(row, ColCode, FreeLineCode);
    setCell(row, ColQuantity, quantity);
    computeAmount(row);
}

bool WardEntryGrid::enterFreq()
{
    const std::optional<WardItemLookup::Dosage> dosage = m_lookup.findDosage(m_text->text());
    if (!dosage) {
        ui::message(QStringLiteral("Dosage Code Does not Exist !"));
        return false;
    }
    const int row = m_grid->Row();
    setCell(row, ColFreq, dosage->code);
    // The dosage's frequency is the quantity it takes, when it is one.
    if (quantityOf(dosage->frequency)) {
        setCell(row, ColQuantity, dosage->frequency.trimmed());
        computeAmount(row);
    }
    return true;
}

bool WardEntryGrid::enterQuantity()
{
    const QString typed = m_text->text();
    if (format::val(typed) <= Money()) {
        ui::message(QStringLiteral("Quantity should be greater than zero!"));
        return false;
    }
    if (!quantityOf(typed)) {
        ui::message(QStringLiteral("Quantity should be a number such as 2 or 1.5!"));
        return false;
    }
    const int row = m_grid->Row();
    setCell(row, ColQuantity, typed);
    computeAmount(row);
    return true;
}

void WardEntryGrid::moveOnAfterEnter(int col)
{
    const int row = m_grid->Row();
    if (CompleteRow(row) && col < ColSpare) {
        AddRow(row);
    }
    if (col == ColRemarks) {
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
    PutTextBox(m_grid->Col(), m_grid->Row());
}

// The charge grid of the request windows: its lines in step with the grid's rows, the editors over
// the cells, the keys and the walk from cell to cell.
#include "inpatient/ChargeGrid.h"

#include "platform/ui/CellEditorHost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/value/AmountEntry.h"
#include "platform/value/Format.h"

#include <QLineEdit>

namespace {

// The two choices of the Type column; the S and R keys select them.
const QString Routine = QStringLiteral("ROUTINE");
const QString Stat = QStringLiteral("STAT");

// A quantity cell as the clerk left it: none while empty, otherwise its leading whole number.
std::optional<int> quantityOf(const QString &text)
{
    // Blank text gives no quantity, which is kept apart from a typed 0.
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    // The integer division truncates toward zero, so "3.9" gives 3 and "-1.5" gives -1.
    return int(format::val(text).micros() / Money::Scale);
}

} // namespace

// Members are initialized in declaration order: m_table's drawer reads m_rules, and m_entry takes
// m_host and m_table, so those have to be declared ahead of it.
ChargeGrid::ChargeGrid(ui::Form *form, ui::FlexGrid *grid, ui::TextBox *txtEntry, ui::ComboBox *cboEntry,
                       QLineEdit *txtGross, Rules rules, LineLookup lookup, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_grid(grid)
    , m_text(txtEntry)
    , m_list(cboEntry)
    , m_gross(txtGross)
    , m_host(new ui::CellEditorHost(grid, txtEntry, cboEntry, this))
    , m_rules(std::move(rules))
    , m_lookup(std::move(lookup))
    , m_table(grid,
              [this](const ChargeLine &shown, int row, int col) {
                  // A grid column beyond the rules' columns is drawn as empty text.
                  return col < m_rules.columns.size() ? text(shown, row, m_rules.columns.at(col).field, m_rules)
                                                      : QString();
              })
    , m_entry(form, grid, m_host, &m_table, ui::LineEntryRules::requestLines(), [this] { grdPackage_EnterCell(); })
{
    // The table is reset before any line is added.
    m_table.reset();
    // Deleting a line updates the gross total.
    m_entry.setAfterDelete([this] { ComputeGrossTotal(); });
    fitGrossBox(txtGross);
    // The host writes an editor's change into its cell before these handlers run.
    connect(grid, &ui::FlexGrid::EnterCell, this, ui::guarded(form, [this] { grdPackage_EnterCell(); }));
    connect(grid, &ui::FlexGrid::LeaveCell, this, ui::guarded(form, [this] { grdPackage_LeaveCell(); }));
    connect(grid, &ui::FlexGrid::Click, this, ui::guarded(form, [this] { grdPackage_Click(); }));
    connect(grid, &ui::FlexGrid::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { grdPackage_KeyDown(keyCode, shift); }));
    connect(txtEntry, &ui::TextBox::Change, this, ui::guarded(form, [this] { txtEntry_Change(); }));
    connect(txtEntry, &ui::TextBox::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { txtEntry_KeyDown(keyCode, shift); }));
    connect(txtEntry, &ui::TextBox::KeyPress, this,
            ui::guarded(form, [this](int &keyAscii) { txtEntry_KeyPress(keyAscii); }));
    connect(cboEntry, &ui::ComboBox::KeyDown, this,
            ui::guarded(form, [this](int &keyCode, int shift) { cboEntry_KeyDown(keyCode, shift); }));
    connect(cboEntry, &ui::ComboBox::KeyPress, this,
            ui::guarded(form, [this](int &keyAscii) { cboEntry_KeyPress(keyAscii); }));
    connect(cboEntry, &ui::ComboBox::Change, this, ui::guarded(form, [this] { cboEntry_Change(); }));
    connect(cboEntry, &ui::ComboBox::Click, this, ui::guarded(form, [this] { cboEntry_Click(); }));
}

ChargeGrid::~ChargeGrid() = default;

QString ChargeGrid::cell(int row, int col) const
{
    return m_grid->TextMatrix(row, col);
}

void ChargeGrid::drawField(int row, Field field)
{
    // Every column bound to the field is redrawn; a rule column past the grid's column count is
    // skipped.
    for (int col = 0; col < m_rules.columns.size() && col < m_grid->Cols(); ++col) {
        if (m_rules.columns.at(col).field == field) {
            m_table.drawCell(row, col);
        }
    }
}

int ChargeGrid::addLine(const ChargeLine &added)
{
    // Lines count from 0 and grid rows from 1 below the header: the third line (index 2) goes to
    // row 3, and with Rows() at 3 the grid grows to 4.
    const int row = m_lines.add(added) + 1;
    if (m_grid->Rows() <= row) {
        m_grid->setRows(row + 1);
    }
    m_table.draw(row);
    return row;
}

bool ChargeGrid::lockedAt(int row, int col) const
{
    // The Amount lock depends on each line; every other column uses the host's per-column lock.
    if (col == ColAmount) {
        return !line(row).amountOpen();
    }
    return m_host->isLocked(col);
}

// ---- entering and leaving cells ----

void ChargeGrid::grdPackage_EnterCell()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (!validRow(row)) {
        return;
    }
    const ChargeLine &current = line(row);
    // The host keeps locks per column, so the Amount lock is set again from this line on every
    // entry.
    m_host->setLocked(ColAmount, !current.amountOpen());
    // Emptiness is read before the editor is placed, so it reflects the cell as drawn.
    const bool empty = cell(row, col).trimmed().isEmpty();
    m_quantityAtEntry = current.quantity;
    // When no editor is placed, no default value is proposed.
    if (!m_entry.placeEditor(row, col)) {
        return;
    }
    if (col == ColType && m_rules.typeSetsPrice && current.priceAsLookedUp) {
        // From here the Type prices the line, and its price shows as plain number text.
        lineAt(row).priceAsLookedUp = false;
        drawField(row, Field::Price);
    }
    // An empty Quantity on a non-fee line proposes 1, selected so that typing replaces it; an
    // empty Type on an entered line proposes ROUTINE.
    if (col == ColQuantity && empty && !current.isFee()) {
        m_text->setText(QStringLiteral("1"));
        m_text->selectAll();
    } else if (col == ColType && empty && current.origin == ChargeLine::Origin::Entered) {
        m_list->setText(Routine);
    }
}

// The cell shows its line again: a Department or Code counts only as its look-up accepted it.
void ChargeGrid::grdPackage_LeaveCell()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    // The host lets go of its editor first, and then the cell is redrawn from the line.
    m_host->leaveCell();
    // A row outside the lines, or a column outside the rules, is not redrawn.
    if (validRow(row) && col >= 0 && col < m_rules.columns.size()) {
        m_table.drawCell(row, col);
    }
}

void ChargeGrid::grdPackage_Click()
{
    // A click acts like entering the cell again, so the editor comes back over a cell that is
    // already current.
    grdPackage_EnterCell();
}

void ChargeGrid::enterCurrent()
{
    grdPackage_EnterCell();
}

void ChargeGrid::closeEditor()
{
    grdPackage_LeaveCell();
}

// What the clerk types into a Quantity or Amount goes into the line at once, as into its cell; a
// Department or Code waits for its look-up.
void ChargeGrid::txtEntry_Change()
{
    // Change is handled only while the text box is the open editor.
    if (m_host->openEditor() != m_text.data()) {
        return;
    }
    const int row = m_grid->Row();
    if (!validRow(row)) {
        return;
    }
    const QString typed = m_text->text();
    if (m_grid->Col() == ColQuantity) {
        // The quantity is updated on each keystroke: "12" gives 12, and blank gives none.
        lineAt(row).quantity = quantityOf(typed);
    } else if (m_grid->Col() == ColAmount) {
        // What is no amount yet counts as none; Enter refuses it.
        lineAt(row).amount = AmountEntry::parse(typed);
        // A typed amount is no longer the listed one.
        lineAt(row).amountAsListed = false;
    }
}

void ChargeGrid::deleteLine()
{
    m_entry.deleteByF3(m_grid->Row());
}

// ---- keys ----

void ChargeGrid::grdPackage_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyF3 && m_rules.deleteFromGrid) {
        keyCode = 0;
        deleteLine();
    }
}

void ChargeGrid::txtEntry_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    switch (keyCode) {
    case ui::vbKeyUp:
        keyCode = 0;
        // Up and Down are consumed and move to the line above or below.
        m_entry.moveLine(-1);
        break;
    case ui::vbKeyDown:
        keyCode = 0;
        m_entry.moveLine(1);
        break;
    case ui::vbKeyF3:
        keyCode = 0;
        deleteLine();
        break;
    default:
        break;
    }
}

void ChargeGrid::txtEntry_KeyPress(int &keyAscii)
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    // Department commits and stops there; Quantity and Amount stop if their commit refuses. After
    // that a look-up column is validated against the line's department, and any other column moves
    // on.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        switch (col) {
        case ColDepartment:
            commitDepartment();
            return;
        case ColQuantity:
            if (!commitQuantity()) {
                return;
            }
            break;
        case ColAmount:
            if (!commitAmount()) {
                return;
            }
            break;
        default:
            break;
        }
        if (m_host->isLookup(col)) {
            ValidateEntryCell(cell(row, col), line(row).department);
        } else {
            MoveToNextCell();
        }
        return;
    }
    // Escape leaves the cell, which redraws it from the line and throws away the typed text.
    if (keyAscii == ui::vbKeyEscape) {
        keyAscii = 0;
        grdPackage_LeaveCell();
        return;
    }
    // Any other key passes through the host's filter, which may change it.
    keyAscii = m_host->filterKey(keyAscii);
}

void ChargeGrid::cboEntry_KeyDown(int &keyCode, int shift)
{
    // The combo shares the text box's Up, Down and F3 handling.
    txtEntry_KeyDown(keyCode, shift);
}

void ChargeGrid::cboEntry_KeyPress(int &keyAscii)
{
    // Every key is consumed, so the combo receives only what is set here; upper-casing lets s and
    // r work too.
    const int key = ui::upperCaseKey(keyAscii);
    keyAscii = 0;
    if (key == 'S') {
        m_list->setText(Stat);
    } else if (key == 'R') {
        m_list->setText(Routine);
    } else if (key == ui::vbKeyReturn) {
        MoveToNextCell();
    }
}

void ChargeGrid::cboEntry_Change()
{
    if (m_host->openEditor() != m_list.data()) {
        return;
    }
    const int row = m_grid->Row();
    if (!validRow(row)) {
        return;
    }
    lineAt(row).type = m_list->text();
    // A Type that reprices the line also redraws the Price and recomputes the amount and the gross
    // total.
    if (priceByType(row)) {
        drawField(row, Field::Price);
        computeAmount(row);
        ComputeGrossTotal();
    }
}

void ChargeGrid::cboEntry_Click()
{
    // A click in the list is handled like a change.
    cboEntry_Change();
}

// ---- moving on ----

void ChargeGrid::MoveToNextCell()
{
    int row = m_grid->Row();
    const int current = m_grid->Col();
    const int lastWalked = m_rules.lastWalkedColumn;
    int next = 0;
    if (line(row).isFee()) {
        // A fee line goes from its Code to its Amount.
        for (int col = current + 4; col <= lastWalked; ++col) {
            if (!lockedAt(row, col)) {
                next = col + 1;
                break;
            }
        }
    } else {
        for (int col = current + 1; col <= lastWalked; ++col) {
            if (!lockedAt(row, col)) {
                next = col;
                break;
            }
        }
    }
    // If nothing further along is open, the cursor wraps to the first unlocked column of the next
    // row; if every column is locked, next stays 0.
    if (next == 0) {
        for (int col = ColDepartment; col <= lastWalked; ++col) {
            if (!lockedAt(row, col)) {
                next = col;
                break;
            }
        }
        // A new line is appended only when the cursor is on the grid's last row.
        if (row == m_grid->Rows() - 1) {
            m_table.append();
        }
        ++row;
    }
    m_grid->setCurrentCell(row, next);
}

// The floating cell editors: placing them in twips over a cell, following the cell as the grid
// scrolls, resizes and moves, writing through, key rules and moving on to the next editable cell.
#include "platform/ui/CellEditorHost.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PasteCheck.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/value/AmountEntry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

// Every live host, so a button can find the editors of its window.
std::vector<CellEditorHost *> &liveHosts()
{
    // Each host adds itself here when constructed and removes itself when destroyed, so the list
    // holds only live hosts.
    static std::vector<CellEditorHost *> hosts;
    return hosts;
}

// The property stores the opposite of "commits". A button that never had it set reads false, so it
// commits by default.
const char *const LeavesEditorsProperty = "vintrelLeavesCellEditors";

// The column's title in the grid's first fixed row: what messages call its cells.
QString columnTitle(const FlexGrid &grid, int col)
{
    // With no fixed rows there is no title, and callers fall back to their own wording.
    return grid.FixedRows() > 0 ? grid.TextMatrix(0, col).trimmed() : QString();
}

} // namespace

void setCommitsCellEditor(QAbstractButton *button, bool on)
{
    button->setProperty(LeavesEditorsProperty, !on);
}

bool commitsCellEditor(const QAbstractButton *button)
{
    return !button->property(LeavesEditorsProperty).toBool();
}

CellEditorHost::CellEditorHost(FlexGrid *grid, TextBox *text, ComboBox *list, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_text(text)
    , m_list(list)
{
    // The tables are sized from the grid's column count at this moment. Columns the grid gains
    // later count as locked until setColumnCount is called again.
    setColumnCount(grid->Cols());
    for (QWidget *editor : {static_cast<QWidget *>(text), static_cast<QWidget *>(list)}) {
        // The combo box is optional, so either editor may be null here.
        if (editor) {
            editor->hide();
            markCellEditor(editor);
        }
    }
    // The text box asks takesPaste before it takes a paste, so a refused paste never reaches the
    // text or the cell.
    text->setPasteGate([this](const QString &result, const QString &pasted) { return takesPaste(result, pasted); });
    connect(text, &TextBox::Change, this, [this] {
        // Only the open editor writes through. A text change made while the text box is not open
        // never reaches the grid.
        if (m_open == m_text) {
            writeThrough(m_text->text());
        }
    });
    if (list) {
        const auto listChanged = [this] {
            if (m_open == m_list) {
                writeThrough(m_list->text());
            }
        };
        connect(list, &ComboBox::Change, this, listChanged);
        // Both Change and Click write through, so a pick from the list reaches the cell as well as
        // typing does.
        connect(list, &ComboBox::Click, this, listChanged);
    }

    // Whatever moves the cell moves the editor with it.
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CellEditorHost::reposition);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &CellEditorHost::reposition);
    // A column or row being resized, or the headers changing size, shifts the cell too.
    for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, &CellEditorHost::reposition);
        connect(header, &QHeaderView::geometriesChanged, this, &CellEditorHost::reposition);
    }
    // The grid's filter receives the keys for typeIntoCell. The viewport's filter catches its own
    // move, resize and show.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    liveHosts().push_back(this);
}

CellEditorHost::~CellEditorHost()
{
    // Once removed, commitOpenEditors can no longer reach a destroyed host.
    std::erase(liveHosts(), this);
}

void CellEditorHost::setColumnCount(int count)
{
    // A negative count gives empty tables. Every column goes back to its defaults: unlocked, text
    // box, no rules.
    m_columns.assign(qMax(0, count), Column {});
}

CellEditorHost::Column &CellEditorHost::column(int col)
{
    if (col < 0 || col >= columnCount()) {
        throw std::out_of_range("Invalid column of the cell editor tables");
    }
    return m_columns[col];
}

const CellEditorHost::Column &CellEditorHost::column(int col) const
{
    // The const version shares the same range check and throw.
    return const_cast<CellEditorHost *>(this)->column(col);
}

bool CellEditorHost::isLocked(int col) const
{
    // Unlike column(), this never throws: anything outside the tables simply counts as locked, so
    // enterCell never indexes past them.
    return col < 0 || col >= columnCount() || m_columns[col].locked;
}

void CellEditorHost::setPlacement(const Placement &placement)
{
    m_placement = placement;
    reposition();
}

QWidget *CellEditorHost::enterCell()
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    // Null comes back for a fixed cell or a locked column, and the host's state is left untouched.
    if (row < m_grid->FixedRows() || col < m_grid->FixedCols() || isLocked(col)) {
        return nullptr;
    }
    QWidget *editor = editorFor(col);
    // Only one editor shows at a time; the one this column does not use is hidden.
    QWidget *other = editor == m_text ? static_cast<QWidget *>(m_list) : static_cast<QWidget *>(m_text);
    if (other) {
        other->hide();
    }
    // The cell is scrolled into view before place reads its rectangle, so the editor lands on the
    // visible cell.
    m_grid->scrollToCell(row, col);
    const QString text = m_grid->TextMatrix(row, col);
    // Reopened on its own cell (an entry the window refused), the editor keeps its first text, so
    // the refused entry stays pending.
    if (m_open != editor || m_row != row || m_col != col) {
        // Opening on a new cell records its text. For example, the cell holds "12", the user types
        // "125", and the window refuses it and reopens the editor here: the record stays "12", so
        // "125" is still pending.
        m_textAtOpen = text;
    }
    m_row = row;
    m_col = col;
    m_open = editor;
    setEntryName(editor, columnTitle(*m_grid, col));
    if (editor == m_text) {
        const int limit = m_columns[col].maxLength;
        // A column limit of 0 means none, and the text box gets 32767, QLineEdit's own default
        // limit.
        m_text->setMaxLength(limit > 0 ? limit : 32767);
        m_text->setText(text);
    } else {
        m_list->setText(text);
    }
    // The editor is placed before it is shown, so it never appears at its old spot.
    place(editor);
    editor->show();
    editor->raise();
    if (editor == m_text) {
        m_text->selectAll();
    } else if (m_list->lineEdit()) {
        m_list->lineEdit()->selectAll();
    }
    editor->setFocus();
    return editor;
}

void CellEditorHost::leaveCell()
{
    // The open editor is cleared before the editors are hidden, so reposition and the change
    // handlers see no open editor.
    m_open = nullptr;
    for (QWidget *editor : {static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_list)}) {
        if (editor) {
            editor->hide();
        }
    }
    m_grid->setFocus();
}

TextBox *CellEditorHost::textEditor() const
{
    return m_text;
}

bool CellEditorHost::editPending() const
{
    // Pending is a text comparison. With "12" at open, "125" is pending, and typing back "12"
    // makes it not pending.
    return m_open && m_open->isVisible() && editorText() != m_textAtOpen;
}

bool CellEditorHost::commitOpenEditor()
{
    if (!editPending()) {
        return true;
    }
    QWidget *editor = m_open;
    const int row = m_row;
    const int col = m_col;
    // The count of messages shown tells afterwards whether the window's own handlers already
    // explained a refusal.
    const int messagesBefore = messagesShown();
    // A synthetic Return goes through the editor's own key handling, so the window's KeyPress
    // handlers decide exactly as for a real Enter.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(editor, &enter);
    // The entry counts as refused only when the same editor is still visible on the same cell.
    // Moving on, or closing the editor, means it was taken.
    const bool refused = m_open == editor && editor->isVisible() && m_row == row && m_col == col;
    if (!refused) {
        return true;
    }
    // The host speaks only when the window showed nothing, so the user never sees two messages for
    // one refusal.
    if (messagesShown() == messagesBefore) {
        const QString title = columnTitle(*m_grid, col);
        message(QStringLiteral("The entry in the %1 cell is not accepted. Correct it, or press Esc to leave it.")
                    .arg(title.isEmpty() ? QStringLiteral("current") : title),
                Buttons::OK, Icon::Exclamation);
    }
    return false;
}

bool CellEditorHost::commitOpenEditors(const QWidget *window)
{
    // A copy: a commit may open windows with hosts of their own.
    const std::vector<CellEditorHost *> hosts = liveHosts();
    for (CellEditorHost *host : hosts) {
        // A commit may destroy hosts, so each host in the copy is checked against the live list
        // before it is used.
        const bool alive = std::find(liveHosts().begin(), liveHosts().end(), host) != liveHosts().end();
        // Hosts whose grid is gone, or lies in another window, are skipped. The first refusal
        // stops the loop, and later hosts are left uncommitted.
        if (alive && host->m_grid && host->m_grid->window() == window && !host->commitOpenEditor()) {
            return false;
        }
    }
    return true;
}

void CellEditorHost::placeTextEditor(int row, int col)
{
    // The cell is checked before any state changes, so a bad cell leaves the host as it was.
    m_grid->cellRect(row, col); // throws for a cell the grid does not have
    m_row = row;
    m_col = col;
    // The recorded opening text is not updated here, so editPending compares against whatever the
    // last enterCell recorded.
    m_open = m_text;
    if (m_list) {
        m_list->hide();
    }
    place(m_text);
    m_text->show();
    m_text->raise();
}

int CellEditorHost::filterKey(int keyAscii) const
{
    const int col = m_grid->Col();
    // Outside the tables a key passes through unchanged.
    if (col < 0 || col >= columnCount()) {
        return keyAscii;
    }
    const Column &settings = m_columns[col];
    // The column's key rules run first. Its own filter sees the key only if the rules did not
    // swallow it (0).
    keyAscii = applyKeyRules(settings.keyRules, keyAscii);
    if (keyAscii != 0 && settings.keyFilter) {
        keyAscii = settings.keyFilter(keyAscii);
    }
    return keyAscii;
}

bool CellEditorHost::typeIntoCell(QKeyEvent *key)
{
    // Without an enter function every key stays with the grid.
    if (!m_enterOnKey) {
        return false;
    }
    const int typed = keyAsciiOf(key);
    const bool enter = typed == vbKeyReturn;
    // Control characters other than Return, and Ctrl or Meta combinations, stay with the grid for
    // its navigation and shortcuts.
    if ((!enter && typed < vbKeySpace) || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        return false;
    }
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    if (row < m_grid->FixedRows() || row >= m_grid->Rows() || col < m_grid->FixedCols()) {
        return false;
    }
    const auto shownHere = [this, row, col] {
        return m_open && m_open->isVisible() && m_row == row && m_col == col;
    };
    if (!shownHere()) {
        // The window's own EnterCell runs. If it opens nothing here (for example, a locked
        // column), the key goes back to the grid.
        m_enterOnKey();
        if (!shownHere()) {
            return false;
        }
    }
    QWidget *editor = m_open;
    editor->setFocus();
    if (!enter) {
        // A copy is sent so the character lands in the editor as if typed there. Return only opens
        // the editor and is not sent on.
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
        QCoreApplication::sendEvent(editor, &again);
    }
    return true;
}

bool CellEditorHost::takesPaste(const QString &result, const QString &pasted) const
{
    // Pastes into the combo box, or with no column in the tables, are always taken.
    if (m_open != m_text || m_col < 0 || m_col >= columnCount()) {
        return true;
    }
    // A column without a length limit takes what it shows: a paste never widens it.
    if (m_columns[m_col].maxLength <= 0 && !m_grid->fitsColumn(m_col, result)) {
        refuseWiderThanColumn(m_text, pasted);
        return false;
    }
    // Past the width check, only amount columns check the pasted result.
    if (!m_columns[m_col].amount) {
        return true;
    }
    // A result that is empty or only blanks is taken, so a paste may clear an amount cell.
    if (result.trimmed().isEmpty() || AmountEntry::parse(result)) {
        return true;
    }
    const QString title = columnTitle(*m_grid, m_col);
    // The message names the column by its title, or by the editor's entry name when the grid has
    // no title row.
    message(AmountEntry::refusal(title.isEmpty() ? entryName(m_text) : title, pasted), Buttons::OK, Icon::Exclamation,
            QStringLiteral("Message"));
    return false;
}

bool CellEditorHost::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the grid itself are diverted, and returning true consumes the key.
    if (event->type() == QEvent::KeyPress && watched == m_grid.data()
        && typeIntoCell(static_cast<QKeyEvent *>(event))) {
        return true;
    }
    switch (event->type()) {
    // A move, resize or show of the grid or its viewport moves the editor with the cell.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        reposition();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QWidget *CellEditorHost::editorFor(int col) const
{
    // The combo box is used only when the column asks for it and one exists; otherwise the text
    // box serves.
    if (m_list && m_columns[col].editor == Editor::List) {
        return m_list;
    }
    return m_text;
}

void CellEditorHost::reposition()
{
    // Once the grid is gone, or has shrunk below the open cell, the editor is left where it is
    // instead of being placed on a missing cell.
    if (m_open && m_grid && m_row < m_grid->Rows() && m_col < m_grid->Cols()) {
        place(m_open);
    }
}

// The editor's twips: the grid's place in the editor's parent, plus the cell's place in the grid,
// plus the offsets; as wide as the column.
void CellEditorHost::place(QWidget *editor)
{
    const QRect cell = m_grid->cellRect(m_row, m_col);
    QWidget *parent = editor->parentWidget();
    TwipsRect twips;
    // When the editor shares the grid's parent, the grid's own twips position is added. Otherwise
    // the cell corner is mapped through global coordinates into the editor's parent.
    if (parent == m_grid->parentWidget()) {
        twips.left = twipsLeft(m_grid) + toTwips(cell.x());
        twips.top = twipsTop(m_grid) + toTwips(cell.y());
    } else {
        const QPoint at
            = parent ? parent->mapFromGlobal(m_grid->mapToGlobal(cell.topLeft())) : m_grid->mapToGlobal(cell.topLeft());
        twips.left = toTwips(at.x());
        twips.top = toTwips(at.y());
    }
    twips.left += m_placement.leftOffset;
    twips.top += m_placement.topOffset;
    // The width is the column's width in twips plus the change. For example, ColWidth 1200 with
    // widthChange -30 gives 1170.
    twips.width = m_grid->ColWidth(m_col) + m_placement.widthChange;
    const bool cellHeight = editor == m_text && !m_placement.keepTextHeight;
    twips.height = cellHeight ? m_grid->RowHeight(m_row) : twipsHeight(editor);
    setTwipsGeometry(editor, twips);
    // Clipping comes after the geometry is set, since it compares against the new geometry.
    clip(editor);
}

// Only the part over the grid's scrolling area shows, so an editor whose cell scrolled away does not
// float over the titles or beside the grid.
void CellEditorHost::clip(QWidget *editor)
{
    // The grid's scrolling area is mapped into the editor parent's coordinates so it can be
    // compared with the editor's geometry.
    const QRect area = m_grid->scrollingArea();
    const QPoint areaOrigin = editor->parentWidget()
        ? editor->parentWidget()->mapFromGlobal(m_grid->mapToGlobal(area.topLeft()))
        : m_grid->mapToGlobal(area.topLeft());
    const QRect visible = QRect(areaOrigin, area.size()) & editor->geometry();
    if (visible == editor->geometry()) {
        editor->clearMask();
    } else if (visible.isEmpty()) {
        // In Qt an empty region clears the mask. A one-pixel region outside the widget is needed
        // to hide it completely.
        editor->setMask(QRegion(-1, -1, 1, 1)); // nothing of the editor shows
    } else {
        // Masks use the widget's own coordinates. An editor at (100,50) whose visible part starts
        // at (100,60) gets a mask starting at (0,10).
        editor->setMask(QRegion(visible.translated(-editor->pos())));
    }
}

QString CellEditorHost::editorText() const
{
    if (m_open == m_text && m_text) {
        return m_text->text();
    }
    if (m_open == m_list && m_list) {
        return m_list->text();
    }
    // With no editor open the text is empty.
    return QString();
}

void CellEditorHost::writeThrough(const QString &text)
{
    // The text goes to the grid's current cell, not to the cell the editor was opened on.
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    // Fixed rows are never written, and cells beyond the grid's rows or columns are skipped.
    if (m_writeThrough && row >= m_grid->FixedRows() && row < m_grid->Rows() && col < m_grid->Cols()) {
        m_grid->setTextMatrix(row, col, text);
    }
}

} // namespace ui

// The flex grid over QTableWidget: fixed row and column as headers, twips geometry, cell events.
#include "platform/ui/FlexGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListMinimum.h"
#include "platform/ui/Twips.h"
#include "platform/value/Format.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ui {

namespace {

// Stored as each new column's width, and converted to pixels as the header's default section size.
constexpr int DefaultColTwips = 960;
constexpr int TitlePadding = 12; // pixels around a column title

// Maps a grid alignment code c to horizontal[c / 3] | vertical[c % 3]. For example, code 5 gives
// AlignHCenter | AlignBottom. Codes below 0 or above AlignRightBottom fall back to
// AlignLeftCenter.
Qt::Alignment qtAlignment(int alignment)
{
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (alignment < 0 || alignment > FlexGrid::AlignRightBottom) {
        alignment = FlexGrid::AlignLeftCenter;
    }
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

// Thousands separators are stripped before parsing, so " 1,234.5 " is read as 1234.5 and counts as
// numeric.
bool looksNumeric(const QString &text)
{
    QString number = text.trimmed();
    number.remove(QLatin1Char(','));
    bool ok = false;
    number.toDouble(&ok);
    return ok;
}

// These keys go straight to QTableWidget to move the current cell, and raise no KeyPress.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent)
    , m_corner(std::make_unique<QTableWidgetItem>())
{
    // Cells are never edited in place; their text changes only through setTextMatrix and the calls
    // built on it.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setVerticalScrollMode(ScrollPerItem);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // The two headers stand in for the fixed row and the fixed column. A minimum section size of 0
    // lets a width or height of 0 take effect.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(0);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultSectionSize(toPixels(DefaultColTwips));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(toPixels(defaultRowTwips()));
    // findChild returns the first QAbstractButton child, which is taken as the table's corner
    // button. Its paint events are filtered so the corner cell's text can be drawn on it.
    m_cornerButton = findChild<QAbstractButton *>();
    if (m_cornerButton) {
        m_cornerButton->installEventFilter(this);
    }

    // The control's design state: two rows and two columns, one of each fixed.
    QScopedValueRollback guard(m_syncing, true);
    // One table row and column, plus the header that holds the fixed row and column, give the two
    // of each. While m_syncing is set, currentChanged raises no cell events; the guard resets it
    // when the constructor ends.
    setRowCount(1);
    setColumnCount(1);
    // The width, alignment and height vectors are indexed by grid column or row, fixed ones
    // included, so their sizes follow Cols() and Rows().
    m_colWidths.assign(2, DefaultColTwips);
    m_fit.setColumnCount(2);
    m_colAlignments.assign(2, AlignGeneral);
    m_rowHeights.assign(2, defaultRowTwips());
    fillHeaderItems();
    applyColWidth(0);
    applyRowHeight(0);
    syncCurrentIndex();
}

FlexGrid::~FlexGrid() = default;

QSize FlexGrid::minimumSizeHint() const
{
    const int titles = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    // The title height counts only while the header holding the fixed row is shown.
    return listMinimumSize(*this, titles, verticalHeader()->defaultSectionSize());
}

int FlexGrid::Rows() const
{
    // The fixed row lives in the horizontal header, not in Qt's rows, so it is added back here.
    // For example, 1 fixed row and 3 table rows give Rows() 4.
    return m_fixedRows + rowCount();
}

void FlexGrid::setRows(int rows)
{
    if (rows < m_fixedRows) {
        // Rows can never drop below the fixed count; anything less throws before any state
        // changes.
        throw std::out_of_range("Invalid Rows value");
    }
    QScopedValueRollback guard(m_syncing, true);
    setRowCount(rows - m_fixedRows);
    // Resizing keeps the heights of the rows that remain and gives any new row the default height.
    m_rowHeights.resize(rows, defaultRowTwips());
    fillHeaderItems();
    // The current and selection cells are clamped first, so syncCurrentIndex never builds an index
    // past the new end.
    clampCurrentCell();
    syncCurrentIndex();
}

int FlexGrid::Cols() const
{
    return m_fixedCols + columnCount();
}

void FlexGrid::setCols(int cols)
{
    if (cols < m_fixedCols) {
        throw std::out_of_range("Invalid Cols value");
    }
    QScopedValueRollback guard(m_syncing, true);
    // The old count is kept so only the added columns get their width applied; existing columns
    // keep theirs.
    const int before = Cols();
    setColumnCount(cols - m_fixedCols);
    m_colWidths.resize(cols, DefaultColTwips);
    m_fit.setColumnCount(cols);
    m_colAlignments.resize(cols, AlignGeneral);
    fillHeaderItems();
    for (int col = before; col < cols; ++col) {
        applyColWidth(col);
    }
    clampCurrentCell();
    syncCurrentIndex();
}

void FlexGrid::setFixedRows(int fixedRows)
{
    // Only 0 or 1 fixed rows are supported, and never more than the rows there are.
    if (fixedRows < 0 || fixedRows > 1 || fixedRows > Rows()) {
        throw std::out_of_range("Invalid FixedRows value");
    }
    if (fixedRows != m_fixedRows) {
        rebuildWithFixed(fixedRows, m_fixedCols);
    }
}

void FlexGrid::setFixedCols(int fixedCols)
{
    if (fixedCols < 0 || fixedCols > 1 || fixedCols > Cols()) {
        throw std::out_of_range("Invalid FixedCols value");
    }
    if (fixedCols != m_fixedCols) {
        rebuildWithFixed(m_fixedRows, fixedCols);
    }
}

// Changing what is fixed moves row 0 or column 0 between the headers and the table; texts are kept.
void FlexGrid::rebuildWithFixed(int fixedRows, int fixedCols)
{
    const int rows = Rows();
    const int cols = Cols();
    // Every cell's text is copied by grid coordinates before the table is emptied, because the
    // header/table split is about to move.
    std::vector<QStringList> texts(rows);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            texts[row].append(TextMatrix(row, col));
        }
    }
    QScopedValueRollback guard(m_syncing, true);
    clearContents();
    setRowCount(0);
    setColumnCount(0);
    // The corner item is recreated, since its text was saved with the rest and is written back
    // below.
    m_corner = std::make_unique<QTableWidgetItem>();
    m_fixedRows = fixedRows;
    m_fixedCols = fixedCols;
    // The fitted text widths are dropped, since the texts are about to be written again.
    m_fit.clear();
    // A header is shown only while it holds a fixed row or column.
    horizontalHeader()->setVisible(m_fixedRows > 0);
    verticalHeader()->setVisible(m_fixedCols > 0);
    setRowCount(rows - m_fixedRows);
    setColumnCount(cols - m_fixedCols);
    fillHeaderItems();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // Empty texts are skipped, so no items are created for cells that had none.
            if (!texts[row][col].isEmpty()) {
                setTextMatrix(row, col, texts[row][col]);
            }
        }
    }
    // Every width and height is applied again, because row 0 and column 0 may have moved between a
    // header and the table.
    for (int col = 0; col < cols; ++col) {
        applyColWidth(col);
    }
    for (int row = 0; row < rows; ++row) {
        applyRowHeight(row);
    }
    clampCurrentCell();
    syncCurrentIndex();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem *item = cellItem(row, col);
    // A cell that was never written has no item and reads as an empty string.
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    QTableWidgetItem *item = ensureCellItem(row, col);
    item->setText(text);
    // In a data cell, alignment is redone because AlignGeneral depends on the text, and the column
    // may widen to fit it. In a title cell, the width is reapplied so the title is never cut.
    if (row >= m_fixedRows) {
        applyAlignment(item, col);
        fitText(col, *item);
    } else if (col >= m_fixedCols && !m_colWidths.empty()) {
        applyColWidth(col); // a shown column is never narrower than its title
    }
    // The corner text is painted on the corner button by paintCorner, so that button needs a
    // repaint.
    if (item == m_corner.get()) {
        updateCorner();
    }
}

void FlexGrid::setRow(int row)
{
    // Validation and the cell events come from setCurrentCell, and the selection collapses onto
    // the new cell.
    setCurrentCell(row, m_col);
}

void FlexGrid::setCol(int col)
{
    setCurrentCell(m_row, col);
}

void FlexGrid::setCurrentCell(int row, int col)
{
    checkCell(row, col);
    moveCurrentCell(row, col);
}

void FlexGrid::setRowSel(int row)
{
    // The new selection row is validated together with the current selection column, and the
    // selection is redrawn.
    checkCell(row, m_colSel);
    m_rowSel = row;
    showSelection();
}

void FlexGrid::setColSel(int col)
{
    checkCell(m_rowSel, col);
    m_colSel = col;
    showSelection();
}

int FlexGrid::TopRow() const
{
    // rowAt(0) is -1 when no table row is at the top edge, for example with no table rows; the
    // first data row number is reported then.
    const int row = rowAt(0);
    return row < 0 ? m_fixedRows : row + m_fixedRows;
}

void FlexGrid::setTopRow(int row)
{
    checkCell(row, m_col);
    // A fixed row always stays in view, so asking for one to be the top row does nothing.
    if (row < m_fixedRows) {
        return;
    }
    // The geometry is brought up to date first so the scroll range covers any rows just added. In
    // ScrollPerItem mode the scroll value is a row position, which visualIndex supplies.
    updateGeometries();
    verticalScrollBar()->setValue(verticalHeader()->visualIndex(row - m_fixedRows));
}

void FlexGrid::scrollToCell(int row, int col)
{
    checkCell(row, col);
    if (row >= m_fixedRows && col >= m_fixedCols) {
        updateGeometries();
        // Fixed cells are always visible, so only a data cell can scroll.
        scrollTo(model()->index(row - m_fixedRows, col - m_fixedCols), EnsureVisible);
    }
}

int FlexGrid::ColWidth(int col) const
{
    checkCell(0, col);
    // Both the stored twips and the column's shown pixel width go to twipsAsSet. The shown width
    // may be wider than stored, because of a title or a long text.
    return twipsAsSet(m_colWidths[col], colPixels(col));
}

bool FlexGrid::fitsColumn(int col, const QString &text) const
{
    checkCell(0, col);
    // The width the fitter needs for the text is compared with the column's pixels as shown now,
    // which are 0 for a hidden column.
    return m_fit.needs(text) <= colPixels(col);
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCell(0, col);
    // Negative widths are stored as 0, and applyColWidth then hides the column.
    m_colWidths[col] = qMax(0, twips);
    applyColWidth(col);
}

int FlexGrid::RowHeight(int row) const
{
    checkCell(row, 0);
    return twipsAsSet(m_rowHeights[row], rowPixels(row));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkCell(row, 0);
    m_rowHeights[row] = qMax(0, twips);
    applyRowHeight(row);
}

int FlexGrid::ColAlignment(int col) const
{
    checkCell(0, col);
    return m_colAlignments[col];
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    checkCell(0, col);
    m_colAlignments[col] = alignment;
    // Only data cells are realigned; titles keep the alignment that setFormatString gave them.
    for (int row = m_fixedRows; row < Rows(); ++row) {
        if (QTableWidgetItem *item = cellItem(row, col)) {
            applyAlignment(item, col);
        }
    }
}

void FlexGrid::setFormatString(const QString &format)
{
    // Titles are separated by '|'. For example, "Name|>Price" gives two columns, the second
    // right-aligned. The column count grows to the number of titles, but not below the fixed
    // count.
    const QStringList titles = format.split(QLatin1Char('|'));
    setCols(qMax<int>(titles.size(), m_fixedCols));
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int col = 0; col < titles.size(); ++col) {
        QString title = titles.at(col);
        int alignment = m_colAlignments[col];
        // A leading '<', '^' or '>' gives index 0, 1 or 2 and is removed from the title. For an
        // empty title, left(1) is empty, so the isEmpty check keeps it from matching.
        const int marks = QStringLiteral("<^>").indexOf(title.left(1));
        if (!title.isEmpty() && marks >= 0) {
            alignment = (QList<int> {AlignLeftCenter, AlignCenterCenter, AlignRightCenter}).at(marks);
            title.remove(0, 1);
        }
        setColAlignment(col, alignment);
        setTextMatrix(0, col, title);
        if (m_fixedRows > 0) {
            // A title whose column has general alignment is shown left-aligned.
            cellItem(0, col)->setTextAlignment(qtAlignment(alignment == AlignGeneral ? AlignLeftCenter : alignment));
        }
        // A title's width plus a margin on each side, as the control fits its columns.
        setColWidth(col, toTwips(metrics.horizontalAdvance(title) + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin)));
    }
}

void FlexGrid::AddItem(const QString &item, int index)
{
    // A negative index appends. Otherwise any data row up to Rows() is accepted, and Rows() itself
    // also means append.
    const int row = index < 0 ? Rows() : index;
    if (row < m_fixedRows || row > Rows()) {
        throw std::out_of_range("Invalid Row value");
    }
    {
        // This inner guard ends before the texts are written, so setTextMatrix runs without it;
        // syncing afterwards takes the guard again.
        QScopedValueRollback guard(m_syncing, true);
        insertRow(row - m_fixedRows);
        m_rowHeights.insert(m_rowHeights.begin() + row, defaultRowTwips());
        fillHeaderItems();
    }
    // Tab-separated texts fill the columns from 0. For example, "a\tb" writes columns 0 and 1, and
    // texts beyond Cols() are ignored.
    const QStringList texts = item.split(QLatin1Char('\t'));
    for (int col = 0; col < qMin<int>(texts.size(), Cols()); ++col) {
        if (!texts.at(col).isEmpty()) {
            setTextMatrix(row, col, texts.at(col));
        }
    }
    QScopedValueRollback guard(m_syncing, true);
    syncCurrentIndex();
}

bool FlexGrid::RemoveItem(int row)
{
    if (row < m_fixedRows || row >= Rows()) {
        throw std::out_of_range("Invalid Row value");
    }
    // The last data row is never removed; false tells the caller nothing changed. For example,
    // with 1 fixed row and Rows() 2, the call returns false.
    if (Rows() - m_fixedRows <= 1) {
        return false;
    }
    QScopedValueRollback guard(m_syncing, true);
    removeRow(row - m_fixedRows);
    m_rowHeights.erase(m_rowHeights.begin() + row);
    clampCurrentCell();
    syncCurrentIndex();
    return true;
}

void FlexGrid::Clear()
{
    // clearContents leaves header items alone, so titles and row headers are replaced below with
    // empty items. Each title keeps its alignment; the row and column counts stay.
    clearContents();
    for (int col = 0; col < columnCount(); ++col) {
        auto *title = new QTableWidgetItem;
        title->setTextAlignment(Qt::Alignment(horizontalHeaderItem(col)->textAlignment()));
        setHorizontalHeaderItem(col, title);
    }
    for (int row = 0; row < rowCount(); ++row) {
        setVerticalHeaderItem(row, new QTableWidgetItem);
    }
    m_corner = std::make_unique<QTableWidgetItem>();
    updateCorner();
    // The fitted widths are forgotten, so columns narrow back to their stored widths and titles.
    forgetTextWidths();
}

void FlexGrid::clearLines()
{
    {
        QScopedValueRollback guard(m_syncing, true);
        // Shrinking to the fixed rows and growing back by one leaves a single empty data row with
        // the default height.
        setRows(m_fixedRows);
        setRows(m_fixedRows + 1);
        // The current cell moves to the first data cell, or to the last column when no data column
        // exists. For example, 1 fixed column with Cols() 1 gives column 0.
        m_row = m_rowSel = m_fixedRows;
        m_col = m_colSel = qMin(m_fixedCols, Cols() - 1);
        syncCurrentIndex();
    }
    forgetTextWidths();
}

void FlexGrid::setDataSource(db::Recordset &recordset)
{
    // Redraw is turned off during the fill. The scope guard restores the earlier setting on every
    // exit, thrown exceptions included.
    const bool redraw = m_redraw;
    setRedraw(false);
    const auto restoreRedraw = qScopeGuard([this, redraw] { setRedraw(redraw); });
    // A closed recordset (a call that returned no rows at all) leaves the columns and one empty line.
    const bool open = recordset.State() != 0;
    const int fields = open ? recordset.fieldCount() : 0;
    const int records = open ? recordset.RecordCount() : 0;
    {
        QScopedValueRollback guard(m_syncing, true);
        // Dropping every table row first means no old item or text survives into the refilled
        // rows.
        setRowCount(0);
        forgetTextWidths();
        if (open) {
            // Columns follow the fields only for an open recordset; a closed one keeps the current
            // columns.
            setCols(m_fixedCols + fields);
        }
        // Zero records still leave one data line, which the refill loop skips.
        setRows(m_fixedRows + qMax(1, records));
        // Data row heights go back to the default; fixed rows keep theirs.
        std::fill(m_rowHeights.begin() + m_fixedRows, m_rowHeights.end(), defaultRowTwips());
        m_row = m_rowSel = m_fixedRows;
        m_col = m_colSel = qMin(m_fixedCols, Cols() - 1);
        syncCurrentIndex();
    }
    for (int field = 0; field < fields; ++field) {
        if (m_fixedRows > 0) {
            setTextMatrix(0, m_fixedCols + field, recordset.fieldName(field));
        }
    }
    if (records > 0) {
        recordset.MoveFirst();
        // Rows are filled from the first record until Eof, one grid row per record.
        for (int row = m_fixedRows; !recordset.Eof(); ++row, recordset.MoveNext()) {
            for (int field = 0; field < fields; ++field) {
                setTextMatrix(row, m_fixedCols + field, format::shown(recordset.field(field)));
            }
        }
    }
}

int FlexGrid::CellLeft() const
{
    // The cell's pixel position, taken from the widget's contents origin, is reported in twips.
    return toTwips(cellRect(m_row, m_col).x());
}

int FlexGrid::CellTop() const
{
    return toTwips(cellRect(m_row, m_col).y());
}

int FlexGrid::CellWidth() const
{
    return ColWidth(m_col);
}

int FlexGrid::CellHeight() const
{
    return RowHeight(m_row);
}

QRect FlexGrid::scrollingArea() const
{
    const QRect contents = contentsRect();
    // Data cells start after the pixel extent of the fixed column and the fixed row, which is 0
    // for a hidden header.
    const int headerWidth = m_fixedCols > 0 ? colPixels(0) : 0;
    const int headerHeight = m_fixedRows > 0 ? rowPixels(0) : 0;
    return QRect(contents.x() + headerWidth, contents.y() + headerHeight, viewport()->width(), viewport()->height());
}

QRect FlexGrid::cellRect(int row, int col) const
{
    checkCell(row, col);
    const QRect area = scrollingArea();
    // Fixed cells sit at the contents edge; a data cell is offset by its viewport position, which
    // turns negative once it scrolls out of view.
    const int left = col < m_fixedCols ? contentsRect().x() : area.x() + columnViewportPosition(col - m_fixedCols);
    const int top = row < m_fixedRows ? contentsRect().y() : area.y() + rowViewportPosition(row - m_fixedRows);
    return QRect(left, top, colPixels(col), rowPixels(row));
}

int FlexGrid::colPixels(int col) const
{
    if (col < m_fixedCols) {
        // The fixed column's width is the vertical header's maximum width, which applyColWidth set
        // through setFixedWidth.
        return verticalHeader()->isHidden() ? 0 : verticalHeader()->maximumWidth();
    }
    const int tableCol = col - m_fixedCols;
    return isColumnHidden(tableCol) ? 0 : columnWidth(tableCol);
}

int FlexGrid::rowPixels(int row) const
{
    if (row < m_fixedRows) {
        return horizontalHeader()->isHidden() ? 0 : horizontalHeader()->maximumHeight();
    }
    const int tableRow = row - m_fixedRows;
    return isRowHidden(tableRow) ? 0 : rowHeight(tableRow);
}

void FlexGrid::setRedraw(bool redraw)
{
    // The setting is stored so setDataSource can put the earlier state back afterwards.
    m_redraw = redraw;
    setUpdatesEnabled(redraw);
    if (redraw) {
        // Turning redraw back on repaints the viewport once, showing every change made while it
        // was off.
        viewport()->update();
    }
}

QPixmap FlexGrid::CellPicture() const
{
    const QTableWidgetItem *item = cellItem(m_row, m_col);
    return item ? item->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}

void FlexGrid::setCellPicture(const QPixmap &picture)
{
    // A null picture clears the decoration role rather than storing an empty pixmap.
    ensureCellItem(m_row, m_col)->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
}

bool FlexGrid::CellFontBold() const
{
    const QTableWidgetItem *item = cellItem(m_row, m_col);
    return item && item->font().bold();
}

void FlexGrid::setCellFontBold(bool bold)
{
    QTableWidgetItem *item = ensureCellItem(m_row, m_col);
    QFont font = item->font();
    font.setBold(bold);
    item->setFont(font);
    // Bold text is wider, so a data cell's column is fitted again.
    if (m_row >= m_fixedRows) {
        fitText(m_col, *item);
    }
}

quint32 FlexGrid::CellForeColor() const
{
    const QTableWidgetItem *item = cellItem(m_row, m_col);
    // A cell with no foreground brush set reports the palette's text colour.
    if (!item || item->foreground().style() == Qt::NoBrush) {
        return toVbColor(palette().color(QPalette::Text));
    }
    return toVbColor(item->foreground().color());
}

void FlexGrid::setCellForeColor(quint32 color)
{
    ensureCellItem(m_row, m_col)->setForeground(vbColor(color));
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    // Only moves made outside the grid's own syncing, such as clicks and arrow keys, become
    // LeaveCell and EnterCell. Table coordinates are shifted back to grid coordinates.
    if (!m_syncing && current.isValid()) {
        moveCurrentCell(current.row() + m_fixedRows, current.column() + m_fixedCols);
    }
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    int keyCode = keyCodeOf(event);
    if (keyCode != 0) {
        // The code is checked again after the emit: a 0 there means a handler consumed the key, so
        // nothing else happens.
        emit KeyDown(keyCode, shiftOf(event->modifiers()));
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    if (isNavigationKey(event->key())) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    int character = keyAsciiOf(event);
    if (character != 0) {
        // As with KeyDown, a character that has become 0 after the emit marks the key as consumed.
        emit KeyPress(character);
        if (character == 0) {
            event->accept();
            return;
        }
    }
    // Enter that the window left alone on a list's line does what a double-click there does.
    if (character == vbKeyReturn && m_row >= m_fixedRows && m_row < Rows()
        && isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::DblClick))) {
        event->accept();
        emit DblClick();
        return;
    }
    // Nothing else is typed into the grid; the window may act on the key (Esc, Enter).
    event->ignore();
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a Click; the release decides whether it fires.
    m_clickPending = event->button() == Qt::LeftButton;
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    // The release must land inside the viewport. A press dragged off the cells and released
    // elsewhere raises no Click.
    if (m_clickPending && event->button() == Qt::LeftButton
        && viewport()->rect().contains(event->position().toPoint())) {
        m_clickPending = false;
        emit Click();
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    // The release that follows a double-click is no second click.
    m_clickPending = false;
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
    }
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The corner is painted here in full. Returning true keeps the button's own empty paint from
    // running.
    if (event->type() == QEvent::Paint && watched == m_cornerButton) {
        paintCorner();
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

// Maps grid coordinates to items. For example, with 1 fixed row and column, (0, 0) is the corner,
// (0, 3) is horizontalHeaderItem(2) and (2, 0) is verticalHeaderItem(1).
QTableWidgetItem *FlexGrid::cellItem(int row, int col) const
{
    const bool fixedRow = row < m_fixedRows;
    const bool fixedCol = col < m_fixedCols;
    if (fixedRow && fixedCol) {
        return m_corner.get();
    }
    if (fixedRow) {
        return horizontalHeaderItem(col - m_fixedCols);
    }
    if (fixedCol) {
        return verticalHeaderItem(row - m_fixedRows);
    }
    return item(row - m_fixedRows, col - m_fixedCols);
}

QTableWidgetItem *FlexGrid::ensureCellItem(int row, int col)
{
    if (QTableWidgetItem *existing = cellItem(row, col)) {
        return existing;
    }
    // Created items can be selected but not edited.
    auto *created = new QTableWidgetItem;
    created->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    applyAlignment(created, col);
    // Header and corner cells already have items, from fillHeaderItems and m_corner, so only table
    // cells reach this creation path.
    setItem(row - m_fixedRows, col - m_fixedCols, created);
    return created;
}

void FlexGrid::checkCell(int row, int col) const
{
    // Any coordinate from 0 up to Rows() or Cols() minus one is valid, fixed cells included;
    // anything else throws std::out_of_range.
    if (row < 0 || row >= Rows()) {
        throw std::out_of_range("Invalid Row value");
    }
    if (col < 0 || col >= Cols()) {
        throw std::out_of_range("Invalid Col value");
    }
}

void FlexGrid::moveCurrentCell(int row, int col)
{
    // LeaveCell fires before the fields change, so its handlers still see the old cell; EnterCell
    // fires after, and neither fires when the cell stays the same.
    const bool moves = row != m_row || col != m_col;
    if (moves) {
        emit LeaveCell();
    }
    m_row = row;
    m_col = col;
    // A move collapses the selection onto the new current cell.
    m_rowSel = row;
    m_colSel = col;
    {
        QScopedValueRollback guard(m_syncing, true);
        syncCurrentIndex();
    }
    if (moves) {
        emit EnterCell();
    }
}

// Keeps Qt's current index on the grid's current cell (none while that cell is fixed), without
// scrolling: moving by code shows the cell only where the window scrolls to it.
void FlexGrid::syncCurrentIndex()
{
    const bool autoScroll = hasAutoScroll();
    setAutoScroll(false);
    const bool inTable = m_row >= m_fixedRows && m_col >= m_fixedCols && m_row < Rows() && m_col < Cols();
    const QModelIndex index = inTable ? model()->index(m_row - m_fixedRows, m_col - m_fixedCols) : QModelIndex();
    if (selectionModel()->currentIndex() != index) {
        // NoUpdate leaves the selection to showSelection, which works from the grid's own corners.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    setAutoScroll(autoScroll);
    showSelection();
}

void FlexGrid::showSelection()
{
    // The selection spans the current cell and the Sel cell, clipped to data cells. For example,
    // with 1 fixed row, m_row 3 and m_rowSel 1 give table rows 0 to 2.
    const int top = qMax(qMin(m_row, m_rowSel), m_fixedRows) - m_fixedRows;
    const int bottom = qMax(m_row, m_rowSel) - m_fixedRows;
    const int left = qMax(qMin(m_col, m_colSel), m_fixedCols) - m_fixedCols;
    const int right = qMax(m_col, m_colSel) - m_fixedCols;
    // A selection lying wholly in fixed cells, or past the table's end, selects nothing.
    if (bottom < top || right < left || bottom >= rowCount() || right >= columnCount()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->select(QItemSelection(model()->index(top, left), model()->index(bottom, right)),
                             QItemSelectionModel::ClearAndSelect);
}

// Header items exist for every row and column, so the headers never show Qt's own numbering.
void FlexGrid::fillHeaderItems()
{
    for (int col = 0; col < columnCount(); ++col) {
        if (!horizontalHeaderItem(col)) {
            setHorizontalHeaderItem(col, new QTableWidgetItem);
        }
    }
    for (int row = 0; row < rowCount(); ++row) {
        if (!verticalHeaderItem(row)) {
            setVerticalHeaderItem(row, new QTableWidgetItem);
        }
    }
}

void FlexGrid::applyAlignment(QTableWidgetItem *item, int col) const
{
    int alignment = m_colAlignments[col];
    if (alignment == AlignGeneral) {
        // With general alignment, each cell decides from its own text: numbers go right, anything
        // else goes left.
        alignment = looksNumeric(item->text()) ? AlignRightCenter : AlignLeftCenter;
    }
    item->setTextAlignment(qtAlignment(alignment));
}

void FlexGrid::applyColWidth(int col)
{
    const int pixels = toPixels(m_colWidths[col]);
    if (col < m_fixedCols) {
        // The fixed column's width is the vertical header's width; updating the geometries at once
        // moves the lines straight away.
        verticalHeader()->setFixedWidth(pixels);
        updateGeometries(); // the lines move at once, not at the next layout pass
        return;
    }
    const int tableCol = col - m_fixedCols;
    // A width of 0 hides the column instead of giving it zero pixels.
    setColumnHidden(tableCol, pixels == 0);
    if (pixels > 0) {
        // A shown column is at least as wide as its title, so no title is cut.
        const QTableWidgetItem *title = m_fixedRows > 0 ? horizontalHeaderItem(tableCol) : nullptr;
        const int titlePixels = title && !title->text().isEmpty()
            ? horizontalHeader()->fontMetrics().horizontalAdvance(title->text()) + TitlePadding
            : 0;
        // And as wide as its longest text (up to a cap), so no line's text is cut.
        setColumnWidth(tableCol, std::max({pixels, titlePixels, m_fit.width(col)}));
    }
}

void FlexGrid::fitText(int col, const QTableWidgetItem &item)
{
    if (col < m_fixedCols) {
        return;
    }
    std::optional<QFont> cellFont;
    // A cell font is passed to the fitter only when the cell has its own font; otherwise the
    // pointer is null.
    if (item.data(Qt::FontRole).isValid()) {
        cellFont = item.font();
    }
    // The column is widened only when the fitter reports a fit and the needed width now exceeds
    // the column's shown pixels.
    if (m_fit.fit(col, item.text(), 0, cellFont ? &*cellFont : nullptr) && m_fit.width(col) > colPixels(col)) {
        applyColWidth(col);
    }
}

void FlexGrid::forgetTextWidths()
{
    // The columns returned by clear are applied again, which drops them back to their stored width
    // and title width.
    for (const int col : m_fit.clear()) {
        applyColWidth(col);
    }
}

void FlexGrid::applyRowHeight(int row)
{
    const int pixels = toPixels(m_rowHeights[row]);
    if (row < m_fixedRows) {
        // The fixed row's height is the horizontal header's height, updated at once like the fixed
        // column's width.
        horizontalHeader()->setFixedHeight(pixels);
        updateGeometries();
        return;
    }
    const int tableRow = row - m_fixedRows;
    setRowHidden(tableRow, pixels == 0);
    if (pixels > 0) {
        QTableWidget::setRowHeight(tableRow, pixels);
    }
}

void FlexGrid::clampCurrentCell()
{
    // qMax keeps the limits at 0 when a count is 0, so the fields never go negative.
    const int lastRow = qMax(0, Rows() - 1);
    const int lastCol = qMax(0, Cols() - 1);
    m_row = qMin(m_row, lastRow);
    m_col = qMin(m_col, lastCol);
    m_rowSel = qMin(m_rowSel, lastRow);
    m_colSel = qMin(m_colSel, lastCol);
}

int FlexGrid::defaultRowTwips() const
{
    // The font's line height plus 4 pixels, but never less than 16 pixels, converted to twips.
    return toTwips(qMax(16, fontMetrics().height() + 4));
}

void FlexGrid::updateCorner()
{
    if (m_cornerButton) {
        m_cornerButton->update();
    }
}

// Qt's corner button shows no text; the grid paints the corner cell's text on it.
void FlexGrid::paintCorner()
{
    QStyleOptionHeader option;
    option.initFrom(m_cornerButton);
    option.rect = m_cornerButton->rect();
    // The option is styled as a single header section, so the corner matches the titles beside it.
    option.text = m_corner->text();
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    QStylePainter painter(m_cornerButton);
    painter.drawControl(QStyle::CE_Header, option);
}

} // namespace ui

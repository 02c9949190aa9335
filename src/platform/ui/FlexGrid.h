// The flex grid: a table of text cells addressed by row and column, with fixed title row and column.
#pragma once

#include "platform/ui/ColumnFit.h"

#include <QPixmap>
#include <QTableWidget>
#include <memory>
#include <vector>

class QAbstractButton;

namespace db {
class Recordset;
}

namespace ui {

// A QTableWidget that offers the flex-grid members the windows use. Rows and columns are counted
// from 0 including the fixed ones: with one fixed row and column, row 0 holds the titles (shown as
// the column header), column 0 is the narrow fixed column (shown as the row header) and the lines
// are rows 1 to Rows() - 1. Widths and heights are in twips. The grid is never typed into: cell
// editors float over it (CellEditorHost).
//
// Row and Col are the grid's current cell. Moving it, by code (setRow, setCol) or by the user (a
// click, an arrow key), raises LeaveCell while Row and Col still name the old cell and EnterCell once
// they name the new one, synchronously; nothing is raised when the cell does not change.
class FlexGrid : public QTableWidget
{
    Q_OBJECT

public:
    // Column alignments, numbered as the windows give them.
    enum Alignment {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9, // text left, numbers right
    };

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    // 0 or 1 fixed rows (the titles) and 0 or 1 fixed columns.
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // The current cell. Out-of-range values throw std::out_of_range.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    // Moves to another cell in one step (one LeaveCell, one EnterCell).
    void setCurrentCell(int row, int col);
    // The far corner of the selected range, which starts at the current cell; moving collapses it.
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    // The first line shown below the fixed rows; setting it scrolls.
    int TopRow() const;
    void setTopRow(int row);
    // Scrolls as little as needed to show a cell (moving the current cell by code does not scroll).
    void scrollToCell(int row, int col);

    // A shown column is never narrower than its title, nor than the longest text of its lines (up to
    // 64 average characters); ColWidth reads the width set while the column shows that, else the shown one.
    int ColWidth(int col) const;
    // Whether a line's text shows whole in the column as wide as it is now, so that it would not widen it.
    bool fitsColumn(int col, const QString &text) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Kept as a named property of the grid; nothing in this program reads it.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Bar-separated titles for row 0 ("<" left, "^" centre, ">" right as a title's first character
    // sets the column's alignment); sets the column count and fits each width to its title.
    void setFormatString(const QString &format);

    // Adds a row whose cells, from column 0, take the tab-separated texts; at the end, or before row
    // `index`.
    void AddItem(const QString &item, int index = -1);
    // Removes a line; the last line that is not fixed cannot be removed (returns false).
    bool RemoveItem(int row);
    // Empties every cell (texts, pictures and formatting); rows and columns stay.
    void Clear();
    // Leaves one empty line below the fixed rows; the titles and the columns stay.
    void clearLines();
    // Fills the grid from a result: row 0 gets the field names from column FixedCols(), one row per
    // record follows (one empty row for an empty result), the column count follows the fields and
    // widths set earlier stay. Money (decimal) values show in format::money, the others as their
    // text. The recordset is read to its end. A closed recordset leaves the columns as they are and
    // one empty line.
    void setDataSource(db::Recordset &recordset);

    // Position and size of the current cell in twips, relative to the grid's top-left corner. Kept as
    // named properties of the grid; nothing in this program reads them (the editors use cellRect).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    // A cell's rectangle in pixels, relative to the grid.
    QRect cellRect(int row, int col) const;
    // The part of the grid that lines scroll in, in pixels relative to the grid.
    QRect scrollingArea() const;

    // Painting on or off; lets a window change many cells without flicker.
    void setRedraw(bool redraw);

    // Formatting of the current cell.
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap &picture);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    quint32 CellForeColor() const; // &HBBGGRR
    void setCellForeColor(quint32 color);

signals:
    void EnterCell();
    void LeaveCell();
    // keyCode is the platform key code (13 Enter, 27 Esc, 38 Up, 40 Down, 114 F3, ...); a handler
    // that sets it to 0 cancels the key. shift: 1 Shift, 2 Ctrl, 4 Alt.
    void KeyDown(int &keyCode, int shift);
    // The character typed (13 for Enter, 27 for Esc, 8 for Backspace).
    void KeyPress(int &keyAscii);
    void Click();
    void DblClick();

public:
    // The titles, a few lines and the first columns (ListMinimum.h).
    QSize minimumSizeHint() const override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidgetItem *cellItem(int row, int col) const;
    QTableWidgetItem *ensureCellItem(int row, int col);
    void checkCell(int row, int col) const;
    void moveCurrentCell(int row, int col);
    void syncCurrentIndex();
    void showSelection();
    void fillHeaderItems();
    void applyAlignment(QTableWidgetItem *item, int col) const;
    void applyColWidth(int col);
    // Widens a shown column to a line's text (never narrower than its set width); Clear, clearLines
    // and setDataSource let the columns go back to their set widths.
    void fitText(int col, const QTableWidgetItem &item);
    void forgetTextWidths();
    void applyRowHeight(int row);
    void rebuildWithFixed(int fixedRows, int fixedCols);
    int colPixels(int col) const;
    int rowPixels(int row) const;
    void clampCurrentCell();
    int defaultRowTwips() const;
    void updateCorner();
    void paintCorner();

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    bool m_syncing = false;
    bool m_redraw = true;
    bool m_clickPending = false;
    QAbstractButton *m_cornerButton = nullptr;
    std::unique_ptr<QTableWidgetItem> m_corner;
    std::vector<int> m_colWidths; // twips as set
    ColumnFit m_fit {*this}; // the longest line text of each column
    std::vector<int> m_colAlignments; // Alignment per column
    std::vector<int> m_rowHeights; // twips as set
};

} // namespace ui

// Floating cell editors over a flex grid: a text box or a combo box laid exactly over the current
// cell, kept there through scrolling and resizing, configured per window by tables of columns.
#pragma once

#include "platform/ui/KeyRules.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ui {

class ComboBox;
class FlexGrid;
class TextBox;

// A window gives the host its grid and editors and fills the column tables once when it lays the
// grid out; its cell and key handlers then call the host's operations where its algorithm says
// (enterCell from EnterCell and Click, leaveCell from LeaveCell, filterKey from the editor's
// KeyPress, ...). The window's own rules stay in the window: the host never moves the current cell.
//
// A button of the window that the user clicks, presses or reaches by its mnemonic first commits the
// open editor (commitOpenEditors), so no button reads a cell whose entry is still being typed; a
// button that reads no grid is marked with setCommitsCellEditor(button, false).
class CellEditorHost : public QObject
{
    Q_OBJECT

public:
    enum class Editor { Text, List };

    // What a column does under the editors.
    struct Column
    {
        bool locked = false; // no editor opens on it
        Editor editor = Editor::Text; // the combo box or the text box
        KeyRules keyRules; // filterKey applies these, then keyFilter
        std::function<int(int keyAscii)> keyFilter; // a column's own filter (0 swallows the key)
        bool lookup = false; // Enter runs the window's look-up instead of moving on
        // The text box's limit on this column; 0 for none, where a paste is taken only when the
        // column shows it whole as wide as it is (a paste never widens a column).
        int maxLength = 0;
        // The cell holds an amount: a paste that would leave the editor holding anything but an
        // amount (AmountEntry) is refused whole, naming the column, and the cell keeps its text.
        bool amount = false;
    };

    // Where an editor lies on its cell, in twips: moved right and down by the offsets, wider by
    // widthChange (negative: narrower). The text box takes the cell's height unless keepTextHeight;
    // the combo box always keeps its own.
    struct Placement
    {
        int leftOffset = 0;
        int topOffset = 0;
        int widthChange = 0;
        bool keepTextHeight = false;

        bool operator==(const Placement &) const = default;
    };

    // The editors may sit in any ancestor of the grid (usually its parent). Create the host before
    // connecting the window's own Change handlers, so a written-through cell is current when they run.
    CellEditorHost(FlexGrid *grid, TextBox *text, ComboBox *list = nullptr, QObject *parent = nullptr);
    ~CellEditorHost() override;

    // The column tables: count columns, all editable, text box, no key rules.
    void setColumnCount(int count);
    int columnCount() const { return int(m_columns.size()); }
    // A column's settings; throws std::out_of_range beyond the tables.
    Column &column(int col);
    const Column &column(int col) const;
    void setLocked(int col, bool locked) { column(col).locked = locked; }
    // Columns beyond the tables count as locked.
    bool isLocked(int col) const;
    bool isLookup(int col) const { return col >= 0 && col < columnCount() && m_columns[col].lookup; }
    void setPlacement(const Placement &placement);
    // On: every change of an open editor's text goes into the grid's current cell at once.
    void setWriteThrough(bool on) { m_writeThrough = on; }
    // How the window enters the current cell (its EnterCell handler). A character typed on the grid
    // while no editor shows over its current cell then opens that cell's editor and goes into it as
    // typed there; Enter only opens it. No key typed on the grid is lost while a cell can take it.
    void setEnterOnKey(std::function<void()> enter) { m_enterOnKey = std::move(enter); }

    // Opens the current column's editor over the current cell, scrolled into view: its text the
    // cell's, wholly selected, with the focus. Nothing opens over a fixed or locked cell (null).
    QWidget *enterCell();
    // Hides both editors and gives the grid the focus.
    void leaveCell();
    // Lays the text box over a cell and shows it, leaving its text as it is.
    void placeTextEditor(int row, int col);
    // The editor that is open.
    QWidget *openEditor() const { return m_open; }
    // The text box laid over the text columns.
    TextBox *textEditor() const;

    // Whether the open editor holds an entry not yet committed: its text differs from what its cell
    // held when the editor opened there (a refused entry reopened on the same cell stays pending).
    bool editPending() const;
    // Commits a pending entry as Enter does, through the editor's own key events and the window's
    // handlers. True when nothing is left pending (Enter moved on or closed the editor); false when
    // the editor is still open on the same cell (the window refused the entry): the reason was shown,
    // by the window's handlers or else by the host, and the editor stays open.
    bool commitOpenEditor();
    // commitOpenEditor for every host whose grid lies in `window`; false when one refused.
    static bool commitOpenEditors(const QWidget *window);

    // A typed character through the current column's key rules and filter (0: swallowed).
    int filterKey(int keyAscii) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *editorFor(int col) const;
    // A key on the grid itself: opens the current cell's editor and types the key there; false when
    // the key is left to the grid.
    bool typeIntoCell(QKeyEvent *key);
    // Whether a paste leaving the text editor holding `result` is taken; refuses it otherwise.
    bool takesPaste(const QString &result, const QString &pasted) const;
    void reposition();
    void place(QWidget *editor);
    void clip(QWidget *editor);
    void writeThrough(const QString &text);
    QString editorText() const;

    QPointer<FlexGrid> m_grid;
    QPointer<TextBox> m_text;
    QPointer<ComboBox> m_list;
    QPointer<QWidget> m_open;
    std::vector<Column> m_columns;
    Placement m_placement;
    bool m_writeThrough = true;
    int m_row = -1;
    int m_col = -1;
    // The cell's text when the editor opened on the cell it is open on.
    QString m_textAtOpen;
    std::function<void()> m_enterOnKey;
};

// Marks a button that reads no grid of its window (Exit, a look-up beside the grid): it acts without
// committing an open cell editor or checking the window's date boxes first. Buttons commit by default.
void setCommitsCellEditor(QAbstractButton *button, bool on);
bool commitsCellEditor(const QAbstractButton *button);

} // namespace ui

// The line-entry mechanics the line grids share, written once: a grid's typed lines (LineTable) and
// its floating editor (CellEditorHost) put together to place the editor over a cell, move a line up or
// down, delete a line and number the lines again, and refuse a code that another line carries. The
// open editor is committed before a button of the window acts by the host itself
// (CellEditorHost::commitOpenEditors), for every grid alike. Each grid keeps its own keys, look-ups,
// messages and Enter walk; where these mechanics behave differently on one grid, the difference is a
// field of LineEntryRules, declared there with why.
#pragma once

#include "platform/ui/CellEditorHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LineTable.h"
#include "platform/ui/TextBox.h"

#include <functional>
#include <utility>

namespace ui {

// The declared differences between the line grids' shared mechanics, one field a difference. The
// request windows' charge grid (`requestLines`) and the ward windows' entry grid (`wardLines`):
//
// | field              | request lines (ChargeGrid)         | ward lines (WardEntryGrid)                 |
// |--------------------|------------------------------------|--------------------------------------------|
// | f3OnlyLine         | Kept: F3 does nothing              | Emptied: its entries go, the line stays    |
// | f3EmptiesFirstLine | no: removed like any other line    | yes: emptied, the lines below stay         |
// | editorAfterF3      | CurrentCell: the line moved up     | LastLine: the first entry column there     |
// | keysShowInCell     | yes: each key written through      | no: a cell shows what Enter accepted       |
// | placement          | exactly over the cell              | 25 twips in from left and top, 20 narrower |
// | firstEntryColumn   | 1, Department                      | 1, Code                                    |
struct LineEntryRules
{
    enum class OnlyLine {
        Kept, // nothing happens: the grid always shows a line to type into
        Emptied, // its entries go and the line stays, numbered as before
    };
    enum class EditorAfter {
        CurrentCell, // over the cell current after the delete
        LastLine, // over the first entry column of the last line
    };

    // F3 on the grid's only line. Request lines: kept as it is, a request grid always keeping a line
    // to type into (an empty line is never saved, so there is nothing to take away). Ward lines:
    // emptied, as the ward's F3 empties its first line (below) and the only line is the first.
    OnlyLine f3OnlyLine = OnlyLine::Kept;
    // F3 on the first of several lines. Request lines: removed like any other. Ward lines: emptied and
    // kept, the ward grid's first row never being removed; the lines below keep their places.
    bool f3EmptiesFirstLine = false;
    // Where the editor opens after F3. Request lines: on the current cell, in the line that moved up
    // into the deleted one's place, so the clerk goes on in the same column. Ward lines: on the last
    // line's first entry column, where the ward clerk keys the next item.
    EditorAfter editorAfterF3 = EditorAfter::CurrentCell;
    // Whether every typed key shows in its cell at once. Request lines: yes, their handlers read the
    // cell while a line is keyed (a quantity or amount counts as typed); a Department or Code typed
    // over goes back to its accepted value when left. Ward lines: no, a cell shows only what Enter
    // accepted (an item, dosage or quantity looked up or checked).
    bool keysShowInCell = true;
    // Where the editor lies on its cell. Request lines: exactly over it. Ward lines: 25 twips in from
    // the cell's left and top and 20 twips narrower than the column, so the grid lines show around it.
    CellEditorHost::Placement placement;
    // The column a line is keyed from: where the grid opens when laid out and where LastLine puts the
    // editor. Request lines: Department, a line's department deciding how its code is looked up. Ward
    // lines: Code, the item.
    int firstEntryColumn = 1;

    static constexpr LineEntryRules requestLines();
    static constexpr LineEntryRules wardLines();

    bool operator==(const LineEntryRules &) const = default;
};

constexpr LineEntryRules LineEntryRules::requestLines()
{
    return {OnlyLine::Kept, false, EditorAfter::CurrentCell, true, {0, 0, 0, false}, 1};
}

constexpr LineEntryRules LineEntryRules::wardLines()
{
    return {OnlyLine::Emptied, true, EditorAfter::LastLine, false, {25, 25, -20, false}, 1};
}

template<class Lines> class LineEntry
{
public:
    using Line = typename LineTable<Lines>::Line;

    // One way of deleting a line: F3 as the rules say, or a grid's own button.
    struct Deletion
    {
        LineEntryRules::OnlyLine onlyLine = LineEntryRules::OnlyLine::Kept;
        bool emptiesFirstLine = false;
        LineEntryRules::EditorAfter editorAfter = LineEntryRules::EditorAfter::CurrentCell;
    };

    // `enterCell` is the grid's own entering of the current cell (its EnterCell handler), which
    // opens the editor where the cell takes one. The rules are given to the editors at once; a key
    // typed on the grid enters the current cell as a handler of `form`.
    LineEntry(QObject *form, FlexGrid *grid, CellEditorHost *host, LineTable<Lines> *table, LineEntryRules rules,
              std::function<void()> enterCell)
        : m_grid(grid)
        , m_host(host)
        , m_table(table)
        , m_rules(rules)
        , m_enterCell(std::move(enterCell))
    {
        m_host->setWriteThrough(m_rules.keysShowInCell);
        m_host->setPlacement(m_rules.placement);
        m_host->setEnterOnKey(guarded(form, m_enterCell));
    }

    const LineEntryRules &rules() const { return m_rules; }
    // What a grid does to each line before the numbers are drawn again (the ward's lose the blank
    // they were added with).
    void setRenumbering(std::function<void(Line &line)> renumbering) { m_renumbering = std::move(renumbering); }
    // What a grid does after a delete changed its lines, before the editor opens (a total again).
    void setAfterDelete(std::function<void()> afterDelete) { m_afterDelete = std::move(afterDelete); }

    // The editor over a cell: the current cell is entered (its column's editor holding the cell's
    // text, wholly selected, with the focus); any other cell gets the text editor holding its text.
    // Answers the editor, or null where none opens (a fixed or locked current cell).
    QWidget *placeEditor(int row, int col)
    {
        if (row == m_grid->Row() && col == m_grid->Col()) {
            return m_host->enterCell();
        }
        m_host->placeTextEditor(row, col);
        m_host->textEditor()->setText(m_grid->TextMatrix(row, col));
        return m_host->textEditor();
    }
    // The editor over the current cell, as the grid enters a cell.
    void enterCurrentCell() { m_enterCell(); }
    // The current cell `lines` lines down (up when negative) in its column, when that line exists;
    // the grid's EnterCell then places the editor. False, doing nothing, beyond the first or last line.
    bool moveLine(int lines)
    {
        const int target = m_grid->Row() + lines;
        if (target < m_grid->FixedRows() || target >= m_grid->Rows()) {
            return false;
        }
        m_grid->setRow(target);
        return true;
    }

    // F3 on the line in `row`, as the rules say.
    bool deleteByF3(int row)
    {
        return deleteLine(row, {m_rules.f3OnlyLine, m_rules.f3EmptiesFirstLine, m_rules.editorAfterF3});
    }
    // Deletes the line in `row`: the only line (or the first, where `how` says so) is kept or emptied,
    // any other removed with its row. The lines are numbered again and the editor opens where `how`
    // says. False when nothing changed.
    bool deleteLine(int row, Deletion how)
    {
        if (!m_table->isLine(row)) {
            return false;
        }
        const bool only = m_table->count() == 1;
        if (only && how.onlyLine == LineEntryRules::OnlyLine::Kept) {
            return false;
        }
        m_host->leaveCell();
        if (only || (how.emptiesFirstLine && row == m_grid->FixedRows())) {
            m_table->at(row) = Line();
            m_table->draw(row);
        } else {
            m_table->remove(row);
        }
        renumber();
        if (m_afterDelete) {
            m_afterDelete();
        }
        if (how.editorAfter == LineEntryRules::EditorAfter::LastLine) {
            m_grid->setCurrentCell(m_grid->Rows() - 1, m_rules.firstEntryColumn);
        }
        enterCurrentCell();
        return true;
    }
    // Every line's number (column 0) drawn again, after lines moved.
    void renumber()
    {
        if (m_renumbering) {
            for (int row = 1; row <= m_table->count(); ++row) {
                m_renumbering(m_table->at(row));
            }
        }
        m_table->drawColumn(0);
    }

    // Whether a line other than the one in `row` carries a code, as `carries` tells of a line.
    template<class Carries> bool codeElsewhere(int row, Carries carries) const
    {
        return m_table->another(row, carries);
    }
    // Refuses a code that another line carries: `refusal` says why; the line keeps the code it had,
    // and the editor, open again on the same cell, is emptied (as is the cell where keys show in it).
    void refuseCarriedCode(const std::function<void()> &refusal)
    {
        refusal();
        const int row = m_grid->Row();
        const int col = m_grid->Col();
        m_host->leaveCell();
        if (m_rules.keysShowInCell) {
            m_grid->setTextMatrix(row, col, QString());
        }
        enterCurrentCell();
        if (m_host->openEditor() == m_host->textEditor()) {
            m_host->textEditor()->clear();
        }
    }

private:
    FlexGrid *m_grid;
    CellEditorHost *m_host;
    LineTable<Lines> *m_table;
    LineEntryRules m_rules;
    std::function<void()> m_enterCell;
    std::function<void(Line &line)> m_renumbering;
    std::function<void()> m_afterDelete;
};

} // namespace ui

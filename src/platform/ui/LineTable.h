// Typed lines shown in a flex grid, one a row under its title row, every cell drawn from its line by
// the grid's column layout: what the request windows' charge grid and the ward windows' entry grid
// keep their lines in. The lines are the values the saves take; a cell only shows its line.
#pragma once

#include "platform/ui/FlexGrid.h"

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

template<class Lines> class LineTable
{
public:
    using Line = std::remove_cvref_t<decltype(std::declval<Lines &>()[0])>;
    // The text a column shows of the line in a row.
    using Text = std::function<QString(const Line &line, int row, int col)>;

    LineTable(FlexGrid *grid, Text text)
        : m_grid(grid)
        , m_text(std::move(text))
    { }

    Lines &lines() { return m_lines; }
    const Lines &lines() const { return m_lines; }
    int count() const { return int(m_lines.size()); }
    // The line shown in a grid row (1 to Rows - 1).
    Line &at(int row) { return m_lines[row - 1]; }
    const Line &at(int row) const { return m_lines[row - 1]; }
    // The row shows a line.
    bool isLine(int row) const { return row >= m_grid->FixedRows() && row < m_grid->Rows() && row - 1 < count(); }

    // One empty line, for a grid of the title row and one row.
    void reset()
    {
        m_lines.clear();
        m_lines.append(Line());
    }
    // Draws every column of a row's line, one column of it, or one column of every line.
    void draw(int row) const
    {
        for (int col = 0; col < m_grid->Cols(); ++col) {
            drawCell(row, col);
        }
    }
    void drawCell(int row, int col) const { m_grid->setTextMatrix(row, col, m_text(at(row), row, col)); }
    void drawColumn(int col) const
    {
        for (int row = 1; row <= count() && row < m_grid->Rows(); ++row) {
            drawCell(row, col);
        }
    }

    // A line after the last, with its row, drawn; answers its row.
    int append(const Line &line = Line())
    {
        m_lines.append(line);
        m_grid->AddItem(QString());
        draw(count());
        return count();
    }
    // Removes a row's line with its row; false when the grid keeps the row (its only one).
    bool remove(int row)
    {
        if (!m_grid->RemoveItem(row)) {
            return false;
        }
        m_lines.remove(row - 1);
        return true;
    }
    // Some line other than the one in row `except` for which `matches` holds.
    template<class Matches> bool another(int except, Matches matches) const
    {
        for (int row = 1; row <= count(); ++row) {
            if (row != except && matches(at(row))) {
                return true;
            }
        }
        return false;
    }

private:
    FlexGrid *m_grid;
    Text m_text;
    Lines m_lines;
};

} // namespace ui

// The widest text of each column of a list, so a column can be widened until no line's text is cut.
#pragma once

#include <QFont>
#include <vector>

class QString;
class QWidget;

namespace ui {

// Texts are measured in the list's font (or a cell's own), with the margins a cell leaves around its
// text; a column widens at most to LongestText average characters, beyond which a text is cut.
class ColumnFit
{
public:
    static constexpr int LongestText = 64;

    explicit ColumnFit(const QWidget &list);

    void setColumnCount(int columns);
    // Notes a line's text in a column (`extra` pixels beside it, such as an icon); true when the
    // column's widest text grew.
    bool fit(int column, const QString &text, int extra = 0, const QFont *cellFont = nullptr);
    // The pixels a column needs to show `text` whole, beyond the cap.
    int needs(const QString &text, int extra = 0, const QFont *cellFont = nullptr) const;
    // The pixels the column's widest text needs; 0 when no text was noted.
    int width(int column) const;
    // Forgets every text (the lines went); the columns that had one.
    std::vector<int> clear();

private:
    int textPixels(const QString &text, const QFont *cellFont) const;
    int margins() const;

    const QWidget &m_list;
    std::vector<int> m_widths;
    mutable std::vector<int> m_latinAdvances; // pixels of each Latin-1 character in m_advancesFont
    mutable QFont m_advancesFont;
};

} // namespace ui

// Column widths that fit the lines' texts of a list.
#include "platform/ui/ColumnFit.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace ui {

ColumnFit::ColumnFit(const QWidget &list)
    : m_list(list)
{ }

void ColumnFit::setColumnCount(int columns)
{
    m_widths.resize(qMax(0, columns), 0);
}

bool ColumnFit::fit(int column, const QString &text, int extra, const QFont *cellFont)
{
    if (column < 0 || column >= int(m_widths.size()) || (text.isEmpty() && extra == 0)) {
        return false;
    }
    const int pixels = qMin(needs(text, extra, cellFont), LongestText * m_list.fontMetrics().averageCharWidth());
    if (pixels <= m_widths[column]) {
        return false;
    }
    m_widths[column] = pixels;
    return true;
}

int ColumnFit::needs(const QString &text, int extra, const QFont *cellFont) const
{
    return textPixels(text, cellFont) + extra + margins();
}

// The margins an item view leaves on each side of a cell's text, and the grid line.
int ColumnFit::margins() const
{
    return 2 * (m_list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_list) + 1) + 1;
}

int ColumnFit::width(int column) const
{
    return column >= 0 && column < int(m_widths.size()) ? m_widths[column] : 0;
}

std::vector<int> ColumnFit::clear()
{
    std::vector<int> fitted;
    for (int column = 0; column < int(m_widths.size()); ++column) {
        if (m_widths[column] > 0) {
            fitted.push_back(column);
            m_widths[column] = 0;
        }
    }
    return fitted;
}

int ColumnFit::textPixels(const QString &text, const QFont *cellFont) const
{
    if (cellFont) {
        return QFontMetrics(*cellFont).horizontalAdvance(text);
    }
    // Latin-1 text, nearly every cell, adds up the advances of its characters, kept per font: laying
    // each text out in full would cost more than filling its cell. Kerning only narrows a text.
    if (m_latinAdvances.empty() || m_advancesFont != m_list.font()) {
        m_advancesFont = m_list.font();
        const QFontMetrics metrics(m_advancesFont);
        m_latinAdvances.resize(256);
        for (int c = 0; c < 256; ++c) {
            m_latinAdvances[c] = metrics.horizontalAdvance(QChar(c));
        }
    }
    int pixels = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0xff) {
            return m_list.fontMetrics().horizontalAdvance(text);
        }
        pixels += m_latinAdvances[c.unicode()];
    }
    return pixels;
}

} // namespace ui

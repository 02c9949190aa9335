// The charge lines of one request or assessment, in the order the clerk sees them: what a charge grid
// edits and draws, and what the saves and slips read.
#pragma once

#include "core/ChargeLine.h"

#include <QList>

class ChargeLines
{
public:
    int size() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const ChargeLine &at(int index) const { return m_lines.at(index); }
    ChargeLine &operator[](int index) { return m_lines[index]; }
    const ChargeLine &operator[](int index) const { return m_lines.at(index); }
    QList<ChargeLine>::const_iterator begin() const { return m_lines.cbegin(); }
    QList<ChargeLine>::const_iterator end() const { return m_lines.cend(); }

    void clear() { m_lines.clear(); }
    void append(const ChargeLine &line = ChargeLine()) { m_lines.append(line); }
    void remove(int index) { m_lines.removeAt(index); }
    // A line from a package or a ward request: into the first line while that one is blank (a new
    // request's empty line), otherwise after the last. Answers the line's index.
    int add(const ChargeLine &line);

    // The lines with an accepted code, in order: what a save numbers and posts and a slip prints.
    QList<ChargeLine> coded() const;
    // The first coded line whose amount is for the clerk to type (a fee, or an exam without a price
    // to compute it from) and is empty; -1 when there is none.
    int firstEmptyTypedAmount() const;
    // The exact sum of the amounts (a line without one counts 0).
    Money gross() const;
    // Another line than `except` carries the code, in the same department unless `anyDepartment`.
    bool carriesCode(int except, const QString &department, const QString &code, bool anyDepartment) const;
    // Another line than `except` carries the code in the same assessment class (ChargeLine::assessmentClass).
    bool carriesAssessedCode(int except, const QString &department, const QString &code) const;
    // The stock location the lines' departments give: the last "MN" line "179" (pharmacy), the last
    // "UR" line "224" (central supply); `current` when there is neither.
    QString StockLocation(const QString &current) const;

private:
    QList<ChargeLine> m_lines;
};

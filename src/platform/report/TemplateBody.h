// The body of a report template: its bands (lines of cells with fixed heights), the tables
// that repeat a band for every row of a dataset with group headings and totals, spaces,
// conditional sections and subreports, in the order they are printed.
#pragma once

#include "platform/report/TextTemplate.h"

#include <QColor>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// How a cell's text is set; what a cell leaves unset it takes from its band, a band from its
// table, a table from the page (8 points, regular, left-aligned, unshaded).
struct TextStyle
{
    std::optional<double> size; // points
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<Qt::Alignment> align; // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight
    std::optional<QColor> shade;

    // This style with what it leaves unset taken from `outer`.
    TextStyle over(const TextStyle &outer) const;
};

struct CellDefinition
{
    TextTemplate text;
    // Percent of the band's width (bands outside tables); 0 shares what the others leave.
    double width = 0;
    // Columns covered (bands inside tables).
    int span = 1;
    TextStyle style;
};

// One line of cells. Its height is fixed: the lines of text its largest font takes, its cell
// padding, and the space asked above and below it.
struct BandDefinition
{
    std::vector<CellDefinition> cells;
    TextStyle style;
    // Points of space above and below the cells (not shaded).
    double padTop = 0;
    double padBottom = 0;
    // Points between a cell's edges and its text; unset takes the table's (or none outside tables).
    std::optional<double> padding;
    // Lines of text a cell may wrap to; the band is that many lines high.
    int lines = 1;
    // Shown only when the name is set (a dataset with rows, a value that is not empty) / not set.
    QString when;
    QString unless;
    // Stays on one page with what follows it (a heading above a table).
    bool keep = false;
    // Outside tables: takes as many lines as its texts need (line breaks in them kept), and goes on
    // to the next page between two lines.
    bool wrap = false;
    // The table's column titles (in a table's or group's header list: "columns").
    bool columnTitles = false;
};

struct ColumnDefinition
{
    QString title;
    // Percent of the table's width.
    double width = 0;
    TextTemplate text;
    // Applies to the column's title and to its rows.
    TextStyle style;
};

// The bands around each group of one grouping level.
struct GroupBands
{
    std::vector<BandDefinition> header;
    std::vector<BandDefinition> footer;
    // Whether a page the group goes on to starts with its header again.
    bool repeat = false;
};

// A band repeated for every row of a dataset, in its groups.
struct TableDefinition
{
    QString dataset;
    // Percent of the body's width, from its left edge.
    double width = 100;
    std::vector<ColumnDefinition> columns;
    // Before the first row, and again at the top of every page the table goes on to.
    std::vector<BandDefinition> header;
    // By the dataset's grouping levels, outermost first.
    std::vector<GroupBands> groups;
    // The style, padding and lines of the rows; its cells are the columns'.
    BandDefinition detail;
    // The style of the column titles.
    BandDefinition titles;
    // Shown in place of the rows when the dataset has none.
    std::optional<BandDefinition> empty;
    // After the last row.
    std::vector<BandDefinition> footer;
    TextStyle style;
    // Points between a cell's edges and its text.
    double padding = 1.5;
};

struct BodyItem
{
    enum class Kind { Band, Space, Table, Section, Subreport, Each };
    Kind kind = Kind::Band;
    BandDefinition band; // Band
    double space = 0; // Space, in points
    std::shared_ptr<TableDefinition> table; // Table
    std::vector<BodyItem> items; // Section, Each
    QString subreport; // Subreport
    // Each: the dataset whose rows the items are repeated for, each row's columns named in them.
    QString each;
    // Shown only when the name is set / not set (tables, sections, spaces, subreports).
    QString when;
    QString unless;
};

class TemplateBody
{
public:
    // Reads a body: a JSON array of items, starting on line `firstLine` of the file. Throws
    // ReportError naming `fileName`, `part` ("the body", "the subreport \"Summary\"") and the item
    // (or the line) that is wrong.
    static std::vector<BodyItem> parse(const QString &fileName, const QString &part, const QString &text,
                                       int firstLine);
};

} // namespace report

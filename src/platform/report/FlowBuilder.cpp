// Building the flow: bands where they stand, tables as headings, runs of rows and totals.
#include "platform/report/FlowBuilder.h"

#include "platform/report/DatasetReader.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"

namespace report {

namespace {

using Spans = std::vector<std::pair<double, double>>;

// A scope inside another: its own names first, then the outer scope's.
class InnerScope : public TextScope
{
public:
    // Holds a reference to the outer scope, which must outlive this one.
    explicit InnerScope(const TextScope &outer)
        : m_outer(outer)
    { }

    // The scope's own names shadow the outer scope's names of the same spelling.
    std::optional<QString> text(const QString &name) const override
    {
        if (const std::optional<QString> own = ownText(name)) {
            return own;
        }
        return m_outer.text(name);
    }

    std::optional<bool> isSet(const QString &name) const override
    {
        if (const std::optional<QString> own = ownText(name)) {
            return !own->trimmed().isEmpty();
        }
        return m_outer.isSet(name);
    }

private:
    // Each subclass answers its own names, or nullopt to pass the name to the outer scope.
    virtual std::optional<QString> ownText(const QString &name) const = 0;

    const TextScope &m_outer;
};

// What a group's bands can name: its key, row count and totals, its first row's columns, and
// whatever the report names.
class GroupScope : public InnerScope
{
public:
    GroupScope(const GroupResult &group, const DatasetResult &dataset, const TextScope &outer)
        : InnerScope(outer)
        , m_group(group)
        , m_dataset(dataset)
    { }

private:
    std::optional<QString> ownText(const QString &name) const override
    {
        // "key", "count" and "total." are matched exactly, and a column named key is hidden by
        // them. Other names are matched as columns in any case.
        if (name == QLatin1String("key")) {
            return m_group.key;
        }
        if (name == QLatin1String("count")) {
            return QString::number(m_group.count());
        }
        // "total.Amount" finds the sum Amount in any case and gives the group's printed total. An
        // unknown sum name answers nullopt, so the outer scope is asked.
        if (name.startsWith(QLatin1String("total."))) {
            const QString sum = name.mid(6);
            for (qsizetype s = 0; s < m_dataset.sumNames.size(); ++s) {
                if (m_dataset.sumNames[s].compare(sum, Qt::CaseInsensitive) == 0) {
                    return m_group.totals.value(s);
                }
            }
            return std::nullopt;
        }
        // Any other name reads that column from the group's first row, such as a ward name in a
        // group header.
        const int column = m_dataset.columnIndex(name);
        if (column >= 0) {
            return m_group.first.value(column);
        }
        return std::nullopt;
    }

    const GroupResult &m_group;
    const DatasetResult &m_dataset;
};

// What the items repeated for a row can name: the row's columns and its number, and whatever
// the report names.
class RowScope : public InnerScope
{
public:
    RowScope(const QStringList &columns, const QStringList &texts, qint64 rowNo, const TextScope &outer)
        : InnerScope(outer)
        , m_columns(columns)
        , m_texts(texts)
        , m_rowNo(rowNo)
    { }

private:
    // rowNo comes first, then the columns in any case; anything else falls to the outer scope.
    std::optional<QString> ownText(const QString &name) const override
    {
        if (name == QLatin1String("rowNo")) {
            return QString::number(m_rowNo);
        }
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            if (m_columns[c].compare(name, Qt::CaseInsensitive) == 0) {
                // value(c) gives an empty text when the row holds fewer texts than there are
                // columns.
                return m_texts.value(c);
            }
        }
        return std::nullopt;
    }

    const QStringList &m_columns;
    const QStringList &m_texts;
    qint64 m_rowNo;
};

} // namespace

// The measured bands of one table, shared by all its groups.
struct FlowBuilder::TableLayouts
{
    // Each column's span as (left, width) in body units. The int fields are indexes into the
    // flow's layouts, with -1 for none.
    Spans columns;
    std::vector<TextStyle> columnStyles;
    QStringList titles;
    int titlesLayout = -1;
    int detailLayout = -1;
    std::vector<int> header;
    std::vector<std::vector<int>> groupHeaders;
    std::vector<std::vector<int>> groupFooters;
    std::vector<int> footer;
    int empty = -1;
};

// Keeps references to the flow, the painter and the lookup, which must outlive the builder.
FlowBuilder::FlowBuilder(PageFlow &flow, BandPainter &painter, double bodyWidth, const SubreportLookup &subreports)
    : m_flow(flow)
    , m_painter(painter)
    , m_bodyWidth(bodyWidth)
    , m_subreports(subreports)
{ }

// Adds the part's body with the part's own scope. A subreport item comes back here with the
// subreport's part and scope.
void FlowBuilder::add(const PreparedPart &part)
{
    addItems(part.definition->body, part, *part.scope);
}

// An item is shown when its when is empty or set and its unless is empty or unset. A name the
// scope does not know throws instead of counting as unset.
bool FlowBuilder::shown(const QString &when, const QString &unless, const TextScope &scope, const QString &where) const
{
    const auto isSet = [&](const QString &name) {
        const std::optional<bool> set = scope.isSet(name);
        if (!set) {
            throw ReportError(QStringLiteral("%1 is shown when \"%2\" is set, which is no field, parameter or dataset "
                                             "there.")
                                  .arg(where, name));
        }
        return *set;
    };
    if (!when.isEmpty() && !isSet(when)) {
        return false;
    }
    return unless.isEmpty() || !isSet(unless);
}

void FlowBuilder::addItems(const std::vector<BodyItem> &items, const PreparedPart &part, const TextScope &scope)
{
    // The where text names the file, the 1-based item number and the body or subreport, for error
    // messages.
    const QString file = part.definition->fileName;
    const QString body = part.definition->name.isEmpty()
        ? QStringLiteral("the body")
        : QStringLiteral("the subreport \"%1\"").arg(part.definition->name);
    for (size_t i = 0; i < items.size(); ++i) {
        const BodyItem &item = items[i];
        const QString where
            = QStringLiteral("The report template \"%1\" cannot be used: item %2 of %3").arg(file).arg(i + 1).arg(body);
        if (!shown(item.when, item.unless, scope, where)) {
            continue;
        }
        switch (item.kind) {
        case BodyItem::Kind::Band: {
            // A layout is measured once per band definition, keyed by its address, so the bands
            // inside a repeated Each reuse it.
            if (!m_bandLayouts.contains(&item.band)) {
                BandDefinition measured = item.band;
                if (measured.wrap) {
                    // A wrapped band is a run of one-line bands with its space above and below them.
                    measured.padTop = 0;
                    measured.padBottom = 0;
                }
                // Cells share the body's width: each its own per cent, the rest shared equally.
                double given = 0;
                int sharing = 0;
                for (const CellDefinition &cell : item.band.cells) {
                    given += cell.width;
                    sharing += cell.width > 0 ? 0 : 1;
                }
                // For example, cells of 30, 0 and 0 per cent give given 30 and sharing 2, so each
                // shared cell gets 35. If the given widths reach 100, the shared cells get 0.
                const double share = sharing > 0 ? std::max(0.0, 100 - given) / sharing : 0;
                Spans spans;
                std::vector<TextStyle> styles;
                double x = 0;
                for (const CellDefinition &cell : item.band.cells) {
                    const double width = (cell.width > 0 ? cell.width : share) * m_bodyWidth / 100;
                    spans.emplace_back(x, width);
                    styles.push_back(cell.style.over(item.band.style));
                    x += width;
                }
                m_bandLayouts.insert(&item.band, m_flow.addLayout(m_painter.layout(measured, spans, styles, 0)));
            }
            if (item.band.wrap) {
                // A wrapped band becomes one entry per line; any other band becomes a single
                // entry.
                addWrapped(m_bandLayouts.value(&item.band), item.band, scope, where);
            } else {
                addBand(m_bandLayouts.value(&item.band), item.band, scope, -1, item.band.keep, where);
            }
            break;
        }
        case BodyItem::Kind::Each: {
            // Datasets are looked up in the part's scope, not the current one, so an Each nested
            // in another still finds them.
            const DatasetResult *dataset = part.scope->dataset(item.each);
            if (!dataset || !dataset->rows) {
                throw ReportError(QStringLiteral("%1 repeats for the rows of the dataset \"%2\", which the header does "
                                                 "not declare.")
                                      .arg(where, item.each));
            }
            // All rows are fetched as texts at once, and the items are added again for each row
            // with a 1-based rowNo.
            const std::vector<QStringList> rows = dataset->rows->rows(0, dataset->count);
            for (size_t r = 0; r < rows.size(); ++r) {
                // The row scope's outer is the current scope, so an inner Each's columns shadow
                // those of an outer row.
                const RowScope row(dataset->columns, rows[r], qint64(r) + 1, scope);
                addItems(item.items, part, row);
            }
            break;
        }
        case BodyItem::Kind::Space: {
            FlowEntry entry;
            // Converts points to painter units at 72 points per inch.
            entry.layout = m_flow.addLayout(BandPainter::space(item.space * BandPainter::UnitsPerInch / 72));
            m_flow.entries.push_back(entry);
            // m_heading runs parallel to m_flow.entries: every push to one is matched by a push to
            // the other, and finish depends on that.
            m_heading.push_back(false);
            break;
        }
        case BodyItem::Kind::Table:
            addTable(*item.table, part, scope, where);
            break;
        case BodyItem::Kind::Section:
            addItems(item.items, part, scope);
            break;
        case BodyItem::Kind::Subreport: {
            // With no lookup, every subreport item throws as undeclared.
            const PreparedPart *sub = m_subreports ? m_subreports(item.subreport) : nullptr;
            if (!sub) {
                throw ReportError(QStringLiteral("%1 shows the subreport \"%2\", which the header does not declare.")
                                      .arg(where, item.subreport));
            }
            // The subreport is added with its own prepared scope, not the scope of the item that
            // shows it.
            add(*sub);
            break;
        }
        }
    }
}

void FlowBuilder::addTable(const TableDefinition &table, const PreparedPart &part, const TextScope &scope,
                           const QString &where)
{
    const DatasetResult *dataset = part.scope->dataset(table.dataset);
    if (!dataset || !dataset->rows) {
        throw ReportError(QStringLiteral("%1 is a table of the dataset \"%2\", which the header does not declare.")
                              .arg(where, table.dataset));
    }

    TableLayouts layouts;
    // The table width is a per cent of the body and each column a per cent of the table. For
    // example, 50 of 600 gives 300, and a 20 per cent column is then 60 wide.
    const double tableWidth = table.width * m_bodyWidth / 100;
    double x = 0;
    for (const ColumnDefinition &column : table.columns) {
        const double width = column.width * tableWidth / 100;
        layouts.columns.emplace_back(x, width);
        layouts.columnStyles.push_back(column.style.over(table.style));
        layouts.titles << column.title;
        x += width;
    }

    std::vector<TextStyle> titleStyles;
    std::vector<TextStyle> detailStyles;
    for (const ColumnDefinition &column : table.columns) {
        // Titles apply the titles band's style, then the column's, then the table's. Detail cells
        // apply the column's, then the detail band's, then the table's.
        titleStyles.push_back(table.titles.style.over(column.style).over(table.style));
        detailStyles.push_back(column.style.over(table.detail.style).over(table.style));
    }
    // Kept for columnTitles bands, which addBand prints as these titles followed by the band's own
    // cells.
    m_titles = layouts.titles;
    layouts.titlesLayout
        = m_flow.addLayout(m_painter.layout(table.titles, layouts.columns, titleStyles, table.padding));
    layouts.detailLayout
        = m_flow.addLayout(m_painter.layout(table.detail, layouts.columns, detailStyles, table.padding));

    // A band's cells cover the columns in turn; the last one takes the columns left.
    const auto measure = [&](const BandDefinition &band, const QString &at) {
        // A columnTitles band reuses the titles layout, whatever cells it has.
        if (band.columnTitles) {
            return layouts.titlesLayout;
        }
        Spans spans;
        std::vector<TextStyle> styles;
        size_t column = 0;
        const size_t columns = table.columns.size();
        for (size_t c = 0; c < band.cells.size(); ++c) {
            const CellDefinition &cell = band.cells[c];
            // Span 0 and the last cell take every column still left. For example, with 4 columns,
            // cells of span 1 and then the last cover 1 and 3. A span-0 cell before the last uses
            // up the rest, so the next cell throws.
            size_t covered = cell.span == 0 || c + 1 == band.cells.size() ? columns - column : size_t(cell.span);
            // covered is 0 when earlier cells have already used every column.
            if (covered == 0 || column + covered > columns) {
                throw ReportError(QStringLiteral("%1, %2 has cells for more than the table's %3 columns.")
                                      .arg(where, at)
                                      .arg(columns));
            }
            const double left = layouts.columns[column].first;
            const double right
                = layouts.columns[column + covered - 1].first + layouts.columns[column + covered - 1].second;
            spans.emplace_back(left, right - left);
            // A cell that covers several columns takes the table's style instead of a column's.
            const TextStyle columnStyle = covered == 1 ? layouts.columnStyles[column] : table.style;
            styles.push_back(cell.style.over(band.style).over(columnStyle));
            column += covered;
        }
        return m_flow.addLayout(m_painter.layout(band, spans, styles, table.padding));
    };
    const auto measureAll = [&](const std::vector<BandDefinition> &bands, const QString &at) {
        std::vector<int> measured;
        for (size_t b = 0; b < bands.size(); ++b) {
            measured.push_back(measure(bands[b], QStringLiteral("%1 band %2").arg(at).arg(b + 1)));
        }
        return measured;
    };
    layouts.header = measureAll(table.header, QStringLiteral("header"));
    for (size_t g = 0; g < table.groups.size(); ++g) {
        layouts.groupHeaders.push_back(
            measureAll(table.groups[g].header, QStringLiteral("group %1 header").arg(g + 1)));
        layouts.groupFooters.push_back(
            measureAll(table.groups[g].footer, QStringLiteral("group %1 footer").arg(g + 1)));
    }
    layouts.footer = measureAll(table.footer, QStringLiteral("footer"));
    if (table.empty) {
        layouts.empty = measure(*table.empty, QStringLiteral("empty"));
    }

    // The table's header, then its groups or rows, then its footer; pages the table goes on to
    // start with the header again.
    std::vector<int> headerLayouts = layouts.header;
    // The header bands that are shown are flagged as headings, and their entries become the repeat
    // set for the rows and the footer.
    const std::vector<qsizetype> header
        = addBands(table.header, headerLayouts, scope, -1, true, where + QStringLiteral(", header"));
    // repeatOf gives -1 when no header band was shown.
    const int repeat = repeatOf(header);
    // With no rows, only the empty band (if the table has one) and then the footer are added.
    if (dataset->count == 0) {
        if (table.empty) {
            addBand(layouts.empty, *table.empty, scope, repeat, false, where + QStringLiteral(", empty"));
        }
    } else if (!dataset->groups.empty()) {
        addGroups(table, layouts, *dataset, dataset->groups, 0, scope, header, -1, where);
    } else {
        // A single entry names the whole stored range [0, count) with the detail layout.
        FlowEntry rows;
        rows.kind = FlowEntry::Kind::Rows;
        rows.layout = layouts.detailLayout;
        rows.rows = dataset->rows.get();
        rows.begin = 0;
        rows.end = dataset->count;
        rows.repeat = repeat;
        m_flow.entries.push_back(rows);
        m_heading.push_back(false);
    }
    std::vector<int> footerLayouts = layouts.footer;
    addBands(table.footer, footerLayouts, scope, repeat, false, where + QStringLiteral(", footer"));
}

void FlowBuilder::addGroups(const TableDefinition &table, TableLayouts &layouts, const DatasetResult &dataset,
                            const std::vector<GroupResult> &groups, size_t level, const TextScope &scope,
                            const std::vector<qsizetype> &repeated, int parentNode, const QString &tableWhere)
{
    // A level beyond the table's group definitions shows no header or footer bands.
    static const GroupBands NoBands;
    const GroupBands &bands = level < table.groups.size() ? table.groups[level] : NoBands;
    std::vector<int> noLayouts;
    // A level without bands gets an empty local vector, since addBands takes non-const references.
    std::vector<int> &headerLayouts = level < layouts.groupHeaders.size() ? layouts.groupHeaders[level] : noLayouts;
    std::vector<int> &footerLayouts = level < layouts.groupFooters.size() ? layouts.groupFooters[level] : noLayouts;
    const int outerRepeat = repeatOf(repeated);
    const QString where = tableWhere + QStringLiteral(", group %1").arg(level + 1);

    for (const GroupResult &group : groups) {
        const GroupScope groupScope(group, dataset, scope);
        // The index of the group's first entry, recorded in the group tree.
        const qsizetype first = qsizetype(m_flow.entries.size());
        const std::vector<qsizetype> header
            = addBands(bands.header, headerLayouts, groupScope, outerRepeat, true, where + QStringLiteral(" header"));
        std::vector<qsizetype> inner = repeated;
        // With repeat set, this group's shown headers join the outer set. For example, a table
        // header at entry 3 and a group header at entry 7 give [3, 7] inside the group.
        if (bands.repeat) {
            inner.insert(inner.end(), header.begin(), header.end());
        }
        const int innerRepeat = repeatOf(inner);

        // node is this group's index in m_groups. Its children record it as their parent, and the
        // top level passes -1.
        const int node = int(m_groups.size());
        m_groups.push_back(FlowGroup {group.key, parentNode, first});
        if (!group.children.empty()) {
            // Child groups take this group's scope as their outer scope, so names the inner group
            // does not answer are read from this group.
            addGroups(table, layouts, dataset, group.children, level + 1, groupScope, inner, node, tableWhere);
        } else {
            FlowEntry rows;
            rows.kind = FlowEntry::Kind::Rows;
            rows.layout = layouts.detailLayout;
            rows.rows = dataset.rows.get();
            rows.begin = group.begin;
            rows.end = group.end;
            rows.repeat = innerRepeat;
            m_flow.entries.push_back(rows);
            m_heading.push_back(false);
        }
        // Footers take the inner repeat set, the same one as the group's rows.
        addBands(bands.footer, footerLayouts, groupScope, innerRepeat, false, where + QStringLiteral(" footer"));
    }
}

std::vector<qsizetype> FlowBuilder::addBands(const std::vector<BandDefinition> &bands, std::vector<int> &layouts,
                                             const TextScope &scope, int repeat, bool heading, const QString &where)
{
    // Only the entry indexes of shown bands are collected; hidden bands return -1 and are skipped.
    std::vector<qsizetype> added;
    for (size_t b = 0; b < bands.size(); ++b) {
        // layouts[b] was measured for bands[b]; the two vectors run in parallel.
        const qsizetype entry
            = addBand(layouts[b], bands[b], scope, repeat, heading, QStringLiteral("%1 band %2").arg(where).arg(b + 1));
        if (entry >= 0) {
            added.push_back(entry);
        }
    }
    return added;
}

qsizetype FlowBuilder::addBand(int layout, const BandDefinition &band, const TextScope &scope, int repeat, bool heading,
                               const QString &where)
{
    if (!shown(band.when, band.unless, scope, where)) {
        return -1;
    }
    FlowEntry entry;
    entry.layout = layout;
    entry.repeat = repeat;
    if (band.columnTitles) {
        entry.texts = m_titles;
    }
    for (const CellDefinition &cell : band.cells) {
        entry.texts << cell.text.fill(scope);
    }
    m_flow.entries.push_back(entry);
    m_heading.push_back(heading);
    // The new entry's index, used by the repeat sets.
    return qsizetype(m_flow.entries.size() - 1);
}

void FlowBuilder::addWrapped(int layout, const BandDefinition &band, const TextScope &scope, const QString &where)
{
    if (!shown(band.when, band.unless, scope, where)) {
        return;
    }
    // A reference into m_flow.layouts, used only before space() adds more layouts.
    const BandLayout &measured = m_flow.layouts[size_t(layout)];
    // Each cell's text on the lines of its width, its own line breaks kept.
    std::vector<QStringList> cellLines;
    // At least one line, so a band whose cells are all empty still adds one entry.
    qsizetype lineCount = 1;
    for (size_t c = 0; c < band.cells.size(); ++c) {
        const CellLayout &cell = measured.cells[c];
        QStringList lines;
        const QString text = band.cells[c].text.fill(scope);
        for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
            // Each paragraph wraps to the cell width less the inset on both sides.
            lines << m_painter.wrap(cell.font, paragraph, cell.width - 2 * measured.inset);
        }
        lineCount = std::max(lineCount, lines.size());
        cellLines.push_back(lines);
    }
    const auto space = [&](double points) {
        if (points > 0) {
            FlowEntry entry;
            entry.layout = m_flow.addLayout(BandPainter::space(points * BandPainter::UnitsPerInch / 72));
            m_flow.entries.push_back(entry);
            // A padding entry takes the band's keep as its heading flag.
            m_heading.push_back(band.keep);
        }
    };
    space(band.padTop);
    for (qsizetype l = 0; l < lineCount; ++l) {
        FlowEntry entry;
        entry.layout = layout;
        for (const QStringList &lines : cellLines) {
            entry.texts << lines.value(l);
        }
        m_flow.entries.push_back(entry);
        // With keep, only the last line is flagged as a heading.
        m_heading.push_back(band.keep && l + 1 == lineCount);
    }
    space(band.padBottom);
}

int FlowBuilder::repeatOf(const std::vector<qsizetype> &bands)
{
    if (bands.empty()) {
        return -1;
    }
    // Only the last set is compared, so consecutive equal sets share an index, while an equal set
    // further back is added again.
    if (!m_flow.repeats.empty() && m_flow.repeats.back() == bands) {
        return int(m_flow.repeats.size() - 1);
    }
    m_flow.repeats.push_back(bands);
    return int(m_flow.repeats.size() - 1);
}

void FlowBuilder::finish()
{
    std::vector<FlowEntry> &entries = m_flow.entries;
    // Walks backward so each heading's keep already includes the next heading's. For example, in
    // heading A, heading B, rows: B.keep is the rows' height, and A.keep is B's height plus
    // B.keep.
    for (qsizetype i = qsizetype(entries.size()) - 2; i >= 0; --i) {
        if (!m_heading[size_t(i)]) {
            continue;
        }
        const FlowEntry &next = entries[size_t(i + 1)];
        // The last entry is never given a keep.
        entries[size_t(i)].keep = m_flow.height(next) + (m_heading[size_t(i + 1)] ? next.keep : 0);
    }
}

} // namespace report

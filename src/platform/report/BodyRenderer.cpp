// Filling a template body with mustache: rows, groups, totals, parameters and header texts.
#include "platform/report/BodyRenderer.h"

#include "platform/value/Format.h"
#include "platform/report/ReportError.h"

#include <kainjow/mustache.hpp>

namespace report {

namespace {

using Data = kainjow::mustache::data;

std::string utf8(const QString &text)
{
    // The mustache library works on std::string, and toStdString yields UTF-8.
    return text.toStdString();
}

bool addsAsMoney(ColumnFormat format)
{
    // Money and Fixed2 columns are added up as Money, while every other format is added as a
    // 64-bit integer.
    return format == ColumnFormat::Money || format == ColumnFormat::Fixed2;
}

// One dataset prepared for the body: every value formatted once, the sum columns located.
class PreparedDataset
{
public:
    // Only references are kept, so the definition and rows must outlive this object; in render()
    // both outlive the local dataset.
    PreparedDataset(const DatasetDefinition &definition, const DatasetRows &rows)
        : m_definition(definition)
        , m_rows(rows)
    {
        for (const QString &column : rows.columns) {
            m_names.push_back(utf8(column));
            m_formats << definition.format(column);
        }
        m_text.resize(rows.rows.size());
        for (qsizetype r = 0; r < rows.rows.size(); ++r) {
            std::vector<std::string> &line = m_text[r];
            line.reserve(rows.columns.size());
            for (qsizetype c = 0; c < rows.columns.size(); ++c) {
                // Each cell is formatted once here. Rows, group keys and grouping all reuse these
                // strings.
                line.push_back(utf8(BodyRenderer::formatted(rows.rows[r][c], m_formats[c])));
            }
        }
        for (const QString &sum : definition.sums) {
            // This lookup is case-sensitive, unlike columnIndex. A sum column that is not found is
            // kept as -1 and totals shows it blank.
            m_sumColumns << int(rows.columns.indexOf(sum, 0));
        }
    }

    int rowCount() const { return int(m_text.size()); }
    int columnIndex(const QString &name) const
    {
        for (int c = 0; c < m_rows.columns.size(); ++c) {
            // Group columns are matched without regard to case.
            if (m_rows.columns[c].compare(name, Qt::CaseInsensitive) == 0) {
                return c;
            }
        }
        return -1;
    }
    const std::string &text(int row, int column) const { return m_text[row][column]; }

    Data row(int index, int number) const
    {
        Data row {Data::type::object};
        for (size_t c = 0; c < m_names.size(); ++c) {
            row.set(m_names[c], m_text[index][c]);
        }
        // rowNo is set after the columns.
        row.set("rowNo", std::to_string(number));
        return row;
    }

    Data rows(int begin, int end) const
    {
        Data list {Data::type::list};
        for (int r = begin; r < end; ++r) {
            // Numbers restart at 1 for each list, so a group's rows are numbered 1 to n.
            list.push_back(row(r, r - begin + 1));
        }
        return list;
    }

    // The totals of the sum columns over rows [begin, end), each shown in its column's format.
    Data totals(int begin, int end) const
    {
        Data totals {Data::type::object};
        for (qsizetype s = 0; s < m_sumColumns.size(); ++s) {
            const int column = m_sumColumns[s];
            const std::string name = utf8(m_definition.sums[s]);
            if (column < 0) {
                totals.set(name, std::string());
                continue;
            }
            const ColumnFormat format = m_formats[column];
            if (addsAsMoney(format)) {
                Money sum;
                for (int r = begin; r < end; ++r) {
                    // For example, 1.25 and 2.50 in a Money column sum to 3.75 before being
                    // formatted in that column's format.
                    sum += m_rows.rows[r][column].toMoney();
                }
                totals.set(name, utf8(BodyRenderer::formatted(Value(sum), format)));
            } else {
                qint64 sum = 0;
                for (int r = begin; r < end; ++r) {
                    sum += m_rows.rows[r][column].toInteger();
                }
                totals.set(name, utf8(BodyRenderer::formatted(Value(sum), format)));
            }
        }
        return totals;
    }

private:
    const DatasetDefinition &m_definition;
    const DatasetRows &m_rows;
    std::vector<std::string> m_names;
    QList<ColumnFormat> m_formats;
    std::vector<std::vector<std::string>> m_text;
    QList<int> m_sumColumns;
};

class GroupBuilder
{
public:
    // The anchor counter is shared through the pointer across all datasets of one render, so
    // anchors stay unique in the whole body.
    GroupBuilder(const PreparedDataset &dataset, const QList<int> &levels, const QString &anchorPrefix,
                 int *anchorCount)
        : m_dataset(dataset)
        , m_levels(levels)
        , m_anchorPrefix(anchorPrefix)
        , m_anchorCount(anchorCount)
    { }

    // The groups of rows [begin, end) at `depth`: consecutive rows with the same shown value.
    Data groups(int begin, int end, int depth, std::vector<GroupNode> &tree) const
    {
        Data list {Data::type::list};
        // Past the last grouping level, the recursion ends with an empty list.
        if (depth >= m_levels.size()) {
            return list;
        }
        const int column = m_levels[depth];
        int start = begin;
        while (start < end) {
            int stop = start + 1;
            // Rows are compared by their formatted text, and only neighbours are joined: texts A,
            // A, B, A give the groups A (2 rows), B (1) and A (1). A column of -1 only reaches
            // here from a dataset without rows, where this loop never runs.
            while (stop < end && (column < 0 || m_dataset.text(stop, column) == m_dataset.text(start, column))) {
                ++stop;
            }
            GroupNode node;
            node.label = column < 0 ? QString() : QString::fromStdString(m_dataset.text(start, column));
            // The counter is incremented before use, so a prefix "p" gives "pgrp-1", then
            // "pgrp-2", and so on.
            node.anchor = QStringLiteral("%1grp-%2").arg(m_anchorPrefix).arg(++*m_anchorCount);

            Data group {Data::type::object};
            group.set("key", utf8(node.label));
            group.set("anchor", utf8(node.anchor));
            group.set("first", m_dataset.row(start, 1));
            group.set("rows", m_dataset.rows(start, stop));
            group.set("count", std::to_string(stop - start));
            group.set("total", m_dataset.totals(start, stop));
            // Children are collected into node.children before the node is moved into the tree.
            group.set("groups", groups(start, stop, depth + 1, node.children));
            list.push_back(group);
            tree.push_back(std::move(node));
            start = stop;
        }
        return list;
    }

private:
    const PreparedDataset &m_dataset;
    const QList<int> &m_levels;
    const QString &m_anchorPrefix;
    int *m_anchorCount;
};

} // namespace

QString BodyRenderer::formatted(const Value &value, ColumnFormat format)
{
    // A null value is blank in every format.
    if (value.isNull()) {
        return {};
    }
    switch (format) {
    case ColumnFormat::Text:
        return value.toString();
    case ColumnFormat::Money:
        return format::thousands(value.toMoney());
    case ColumnFormat::Fixed2:
        return format::fixed2(value.toMoney());
    case ColumnFormat::Integer:
        return QString::number(value.toInteger());
    case ColumnFormat::Date:
    case ColumnFormat::DateTime:
    case ColumnFormat::Time: {
        const QDateTime when = value.toDateTime();
        // A value that does not read as a date or time is shown as its plain text.
        if (!when.isValid()) {
            return value.toString();
        }
        if (format == ColumnFormat::Date) {
            return format::mmddyyyy(when.date());
        }
        if (format == ColumnFormat::Time) {
            return format::hhmmAMPM(when);
        }
        return format::mmddyyyy(when.date()) + QLatin1Char(' ') + format::hhmmAMPM(when);
    }
    }
    // This is reached only for a format outside the cases above.
    return value.toString();
}

QString BodyRenderer::parameterText(const ParameterField &field, const Value &value)
{
    if (field.isDate && !value.isNull()) {
        // Only a date parameter that parses is reformatted; anything else falls back to its text.
        const std::optional<QDateTime> when = format::parseDateTime(value.toString().trimmed());
        if (when) {
            return format::mmddyyyy(when->date());
        }
    }
    return value.toString();
}

BodyOutput BodyRenderer::render(const ReportTemplate &report, const BodyInput &input)
{
    BodyOutput output;
    Data root {Data::type::object};
    root.set("title", utf8(report.title));
    root.set("hospitalName", utf8(input.hospitalName));
    root.set("hospitalAddress", utf8(input.hospitalAddress));
    root.set("printedOn",
             utf8(format::mmddyyyy(input.printedOn.date()) + QLatin1Char(' ') + format::hhmmAMPM(input.printedOn)));

    Data parameters {Data::type::object};
    for (const auto &[field, value] : input.parameters) {
        parameters.set(utf8(field.name), utf8(parameterText(field, value)));
    }
    root.set("param", parameters);

    Data subreports {Data::type::object};
    for (auto it = input.subreportHtml.constBegin(); it != input.subreportHtml.constEnd(); ++it) {
        subreports.set(utf8(it.key()), utf8(it.value()));
    }
    root.set("subreport", subreports);

    int anchorCount = 0;
    for (const DatasetDefinition &definition : report.datasets) {
        // A dataset without input rows gets no object in the data, so the body's sections for it
        // find nothing.
        const auto rows = input.datasets.constFind(definition.name);
        if (rows == input.datasets.constEnd()) {
            continue;
        }
        const PreparedDataset dataset(definition, *rows);
        // Rows and groups are built only where the body shows them: a long report is built once.
        const bool showsRows = report.body.contains(definition.name + QLatin1String(".rows"));
        const bool showsGroups = report.body.contains(definition.name + QLatin1String(".groups"));

        Data object {Data::type::object};
        object.set("count", std::to_string(dataset.rowCount()));
        object.set("total", dataset.totals(0, dataset.rowCount()));
        object.set("rows", showsRows ? dataset.rows(0, dataset.rowCount()) : Data {Data::type::list});

        QList<int> levels;
        for (const QString &column : report.groupColumns(definition.name)) {
            const int index = dataset.columnIndex(column);
            // A missing group column is an error only when there are rows; with none, -1 is kept
            // and produces no groups.
            if (index < 0 && dataset.rowCount() > 0) {
                throw ReportError(
                    QStringLiteral("The report template \"%1\" cannot be used: it groups the dataset \"%2\" "
                                   "by \"%3\", a column its SQL does not return.")
                        .arg(report.fileName, definition.name, column));
            }
            levels << index;
        }
        // Groups are also built when grouping levels exist but the body does not show them,
        // because output.groupTree is filled as they are built.
        if (showsGroups || !levels.isEmpty()) {
            const GroupBuilder builder(dataset, levels, input.anchorPrefix, &anchorCount);
            object.set("groups", builder.groups(0, dataset.rowCount(), 0, output.groupTree));
        }
        root.set(utf8(definition.name), object);
    }

    // The body is parsed again on each render, and the whole data tree is rendered in one pass.
    kainjow::mustache::mustache body(utf8(report.body));
    output.html = QString::fromStdString(body.render(root));
    return output;
}

} // namespace report

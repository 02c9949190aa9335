// Lays a template's body out as one flow: its bands measured once each and filled, its tables
// as runs of rows between their group headings and totals, its subreports in place.
#pragma once

#include "platform/report/BandPainter.h"
#include "platform/report/DatasetReader.h"
#include "platform/report/PageFlow.h"
#include "platform/report/ReportScope.h"
#include "platform/report/TemplateBody.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace report {

class ReportTemplate;

// A node of the group tree: a group's label and the flow entry its heading starts with.
struct FlowGroup
{
    QString label;
    int parent = -1;
    qsizetype entry = 0;
};

// A report (or subreport) ready to be laid out: its template and what its bands can name.
struct PreparedPart
{
    const ReportTemplate *definition = nullptr;
    const ReportScope *scope = nullptr;
};

class FlowBuilder
{
public:
    // The subreport of that name, prepared; null when there is none.
    using SubreportLookup = std::function<const PreparedPart *(const QString &name)>;

    FlowBuilder(PageFlow &flow, BandPainter &painter, double bodyWidth, const SubreportLookup &subreports);

    // Appends the part's body to the flow. Throws ReportError for a band that names what its
    // report does not have, or a table whose cells do not match its columns.
    void add(const PreparedPart &part);
    // Sets how much room each heading keeps below itself; call once the flow is complete.
    void finish();

    const std::vector<FlowGroup> &groups() const { return m_groups; }

private:
    struct TableLayouts;

    void addItems(const std::vector<BodyItem> &items, const PreparedPart &part, const TextScope &scope);
    void addTable(const TableDefinition &table, const PreparedPart &part, const TextScope &scope, const QString &where);
    void addGroups(const TableDefinition &table, TableLayouts &layouts, const DatasetResult &dataset,
                   const std::vector<GroupResult> &groups, size_t level, const TextScope &scope,
                   const std::vector<qsizetype> &repeated, int parentNode, const QString &where);
    std::vector<qsizetype> addBands(const std::vector<BandDefinition> &bands, std::vector<int> &layouts,
                                    const TextScope &scope, int repeat, bool heading, const QString &where);
    qsizetype addBand(int layout, const BandDefinition &band, const TextScope &scope, int repeat, bool heading,
                      const QString &where);
    // A band that takes the lines its texts need: one entry per line.
    void addWrapped(int layout, const BandDefinition &band, const TextScope &scope, const QString &where);
    int repeatOf(const std::vector<qsizetype> &bands);
    bool shown(const QString &when, const QString &unless, const TextScope &scope, const QString &where) const;

    PageFlow &m_flow;
    BandPainter &m_painter;
    double m_bodyWidth;
    SubreportLookup m_subreports;
    std::vector<FlowGroup> m_groups;
    // Heading entries keep the first row or band after them on their page.
    std::vector<bool> m_heading;
    // The layout of each standalone band, measured once.
    QHash<const BandDefinition *, int> m_bandLayouts;
    // The column titles of the table being added.
    QStringList m_titles;
};

} // namespace report

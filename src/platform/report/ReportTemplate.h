// A report template as read from its file: a JSON header (title, page, parameter fields,
// tables, datasets, groups, subreports), then the body of bands and tables (TemplateBody).
#pragma once

#include "platform/report/TemplateBody.h"

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace report {

// How a dataset column is shown, and how it adds up in totals.
enum class ColumnFormat {
    Text, // the value's own text
    Money, // "#,##0.00" (format::money); exact sums
    Fixed2, // "0.00"; exact sums
    Integer, // whole number; integer sums
    Date, // "mm/dd/yyyy"
    DateTime, // "mm/dd/yyyy hh:mmAM/PM"
    Time, // "hh:mmAM/PM"
};

struct ParameterField
{
    QString name;
    // A date parameter is shown as "mm/dd/yyyy" whatever date text it was given.
    bool isDate = false;
};

struct DatasetDefinition
{
    QString name;
    // SQLite with named parameters (:StartDate) taken from the parameter fields.
    QString sql;
    // Column formats by lower-case column name; unnamed columns are Text.
    QHash<QString, ColumnFormat> formats;
    // Columns whose totals are kept, for the whole dataset and for every group.
    QStringList sums;

    ColumnFormat format(const QString &column) const { return formats.value(column.toLower(), ColumnFormat::Text); }
};

// One level of grouping: rows of `dataset` with the same `column` value form a group; several
// levels of one dataset nest in the order given. Groups make the viewer's group tree.
struct GroupLevel
{
    QString dataset;
    QString column;
};

class ReportTemplate
{
public:
    // Reads a template file. The path may use "\" separators; the file name is matched without
    // regard to case. Throws ReportError naming the file and what is wrong with it.
    static ReportTemplate load(const QString &path);
    // Reads a template from its text; `fileName` names it in messages.
    static ReportTemplate parse(const QString &fileName, const QString &text);
    // The existing file a template path names (any case of its file name), or an empty text.
    static QString resolvePath(const QString &path);

    QString fileName;
    QString title;
    // The name a print goes by in the printer's queue, "{Field}" standing for a parameter field's value
    // ("Charge Slip {ChargeSlipNo}"); empty: the title.
    QString jobName;
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<ParameterField> parameters;
    // Table locations "DATABASE.owner.table", for logging on.
    QStringList tables;
    QList<DatasetDefinition> datasets;
    QList<GroupLevel> groups;
    std::vector<BodyItem> body;
    // A subreport carries its name, parameters, tables, datasets, groups and body.
    QString name;
    std::vector<ReportTemplate> subreports;

    // The group levels of one dataset, outermost first.
    QStringList groupColumns(const QString &dataset) const;
};

} // namespace report

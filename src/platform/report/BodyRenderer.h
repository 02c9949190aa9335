// Fills a template body: the rows read for its datasets, formatted, grouped and totalled,
// the parameter values, the header texts and the subreports' HTML, through mustache.
#pragma once

#include "platform/report/DatasetReader.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

namespace report {

// One group of the viewer's group tree: its label and the anchor of its heading in the body.
struct GroupNode
{
    QString label;
    QString anchor;
    std::vector<GroupNode> children;
};

struct BodyInput
{
    QString hospitalName;
    QString hospitalAddress;
    QDateTime printedOn;
    // Parameter fields in template order, with the value each was given (null when none).
    QList<std::pair<ParameterField, Value>> parameters;
    QHash<QString, DatasetRows> datasets;
    QHash<QString, QString> subreportHtml;
    // Makes the anchors of a subreport's groups differ from the main report's.
    QString anchorPrefix;
};

struct BodyOutput
{
    QString html;
    std::vector<GroupNode> groupTree;
};

class BodyRenderer
{
public:
    static BodyOutput render(const ReportTemplate &report, const BodyInput &input);

    // A value as a column of that format shows it; null shows nothing.
    static QString formatted(const Value &value, ColumnFormat format);
    // A parameter value as the body shows it: a date field as "mm/dd/yyyy" when its text reads as a date.
    static QString parameterText(const ParameterField &field, const Value &value);
};

} // namespace report

// What the bands of a report can name outside its rows: the header texts, the title, the time
// printed, the parameter fields (param.Name), and every dataset read so far: whether it has rows
// ({{#name}}), its count and totals (name.count, name.total.Sum) and its first row (name.Column).
#pragma once

#include "platform/report/DatasetReader.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextTemplate.h"
#include "platform/value/Value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

namespace report {

class ReportScope : public TextScope
{
public:
    struct Texts
    {
        QString title;
        QString hospitalName;
        QString hospitalAddress;
        QDateTime printedOn;
    };

    ReportScope(const Texts &texts, const QList<std::pair<ParameterField, Value>> &parameters);

    // The dataset stays the caller's; it must outlive the scope.
    void addDataset(const DatasetResult &dataset);
    const DatasetResult *dataset(const QString &name) const;

    std::optional<QString> text(const QString &name) const override;
    std::optional<bool> isSet(const QString &name) const override;

private:
    QList<std::pair<QString, QString>> m_named;
    std::vector<const DatasetResult *> m_datasets;
};

} // namespace report

// Answering the names a report's bands use.
#include "platform/report/ReportScope.h"

#include "platform/report/ValueText.h"
#include "platform/value/Format.h"

namespace report {

// The named texts come first, then one "param.<Name>" entry per field in template order. printedOn
// is the date, then a space, then the time.
ReportScope::ReportScope(const Texts &texts, const QList<std::pair<ParameterField, Value>> &parameters)
{
    m_named = {
        {QStringLiteral("title"), texts.title},
        {QStringLiteral("hospitalName"), texts.hospitalName},
        {QStringLiteral("hospitalAddress"), texts.hospitalAddress},
        {QStringLiteral("printedOn"),
         format::mmddyyyy(texts.printedOn.date()) + QLatin1Char(' ') + format::hhmmAMPM(texts.printedOn)},
    };
    for (const auto &[field, value] : parameters) {
        m_named.append({QStringLiteral("param.") + field.name, parameterText(field, value)});
    }
}

void ReportScope::addDataset(const DatasetResult &dataset)
{
    m_datasets.push_back(&dataset);
}

const DatasetResult *ReportScope::dataset(const QString &name) const
{
    for (const DatasetResult *dataset : m_datasets) {
        if (dataset->name == name) {
            return dataset;
        }
    }
    return nullptr;
}

std::optional<QString> ReportScope::text(const QString &name) const
{
    // Names match in any case, and named texts are tried before dataset members.
    for (const auto &[known, text] : m_named) {
        if (known.compare(name, Qt::CaseInsensitive) == 0) {
            return text;
        }
    }
    // The name splits at the first dot, and a name that starts with a dot or has none is no
    // dataset member. "Bills.total.Amount" asks dataset Bills for total("Amount"), since 6 is the
    // length of "total.". Dataset names and "count" match only in their exact case.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const DatasetResult *dataset = dot > 0 ? this->dataset(name.left(dot)) : nullptr;
    if (!dataset) {
        return std::nullopt;
    }
    const QString member = name.mid(dot + 1);
    if (member == QLatin1String("count")) {
        return QString::number(dataset->count);
    }
    if (member.startsWith(QLatin1String("total."))) {
        return dataset->total(member.mid(6));
    }
    const int column = dataset->columnIndex(member);
    if (column < 0) {
        return std::nullopt;
    }
    return dataset->first.value(column);
}

std::optional<bool> ReportScope::isSet(const QString &name) const
{
    // A dataset's name answers whether it has rows; any other name is left to TextScope.
    if (const DatasetResult *dataset = this->dataset(name)) {
        return dataset->count > 0;
    }
    return TextScope::isSet(name);
}

} // namespace report

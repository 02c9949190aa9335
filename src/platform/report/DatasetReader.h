// Runs one dataset of a template through a connection and reads its rows to the end.
#pragma once

#include "platform/value/Value.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace report {

struct DatasetRows
{
    QStringList columns;
    QList<QList<Value>> rows;
};

class DatasetReader
{
public:
    // The value of a parameter field by name (any case); nullopt when the template has no such
    // field. A field that was given no value answers a null Value.
    using ParameterLookup = std::function<std::optional<Value>(const QString &name)>;

    // The SQL with every named parameter (:Name) replaced by "?", and the names in order.
    // Quoted texts and bracketed names are left alone.
    static QString positional(const QString &sql, QStringList *names);

    // Reads every row. Throws ReportError naming the template and dataset when the SQL fails or
    // names a parameter the template lacks.
    static DatasetRows read(const db::Connection &connection, const QString &fileName, const DatasetDefinition &dataset,
                            const ParameterLookup &parameter);
};

} // namespace report

// Runs one dataset of a template and reads its rows once, in order: every row's printed texts
// for the table that shows it, the groups with their first rows, counts and exact totals, and
// the dataset's own count, totals and first row.
#pragma once

#include "platform/db/Connection.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/RowStore.h"
#include "platform/report/TextTemplate.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// A run of rows with the same shown value of one grouping column.
struct GroupResult
{
    QString key;
    // Rows [begin, end) of the dataset.
    qint64 begin = 0;
    qint64 end = 0;
    // The group's first row, every column as printed.
    QStringList first;
    // The sums, as printed, in the order the dataset's "sum" names them.
    QStringList totals;
    // The groups of the next level inside this one.
    std::vector<GroupResult> children;

    qint64 count() const { return end - begin; }
};

struct DatasetResult
{
    QString name;
    QStringList columns;
    qint64 count = 0;
    QStringList sumNames;
    QStringList totals;
    // The first row, every column as printed; empty when there are no rows.
    QStringList first;
    // The outermost groups, when the template groups the dataset.
    std::vector<GroupResult> groups;
    // The printed rows of the table that shows the dataset; null when none does.
    std::unique_ptr<RowStore> rows;

    int columnIndex(const QString &name) const; // any case; -1 when absent
    std::optional<QString> total(const QString &name) const;
};

// The cells a table prints for each row: a column's text straight, or a filled template.
struct DetailCells
{
    std::vector<TextTemplate> cells;
    // Every column as printed instead (rows whose bands are laid out one by one).
    bool allColumns = false;
    // Fills the templates that are not one column (parameters, header texts).
    const TextScope *outer = nullptr;
    qint64 memoryLimit = RowStore::DefaultMemoryLimit;
};

class DatasetReader
{
public:
    // The value of a parameter field by name (any case); nullopt when the template has no such
    // field. A field that was given no value answers a null Value.
    using ParameterLookup = std::function<std::optional<Value>(const QString &name)>;
    // Hears of the rows read so far, every few thousand rows (how many there are is not known before
    // the last is read).
    using Progress = std::function<void(qint64 rowsRead)>;

    // The SQL with every named parameter (:Name, :@NAME) replaced by "?", and the names in order.
    // Quoted texts and bracketed names are left alone.
    static QString positional(const QString &sql, QStringList *names);

    // Reads every row once. Throws ReportError naming the template and dataset when the SQL fails,
    // names a parameter the template lacks, or lacks a column the template groups by or prints.
    static DatasetResult read(const db::Connection &connection, const QString &fileName,
                              const DatasetDefinition &dataset, const QStringList &groupColumns,
                              const ParameterLookup &parameter, const DetailCells *detail = nullptr,
                              const Progress &progress = {});
};

} // namespace report

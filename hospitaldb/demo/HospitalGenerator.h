// Hospital-scale data for a data folder: patients, admissions, visits, walk-ins, requests, results,
// bills, receipts and ward requests in realistic proportions, reproducible from a seed.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace hospitaldb {

class SqliteFolder;

struct GenerateOptions
{
    qint64 patients = 0;
    quint64 seed = 1;
    // The last day of the generated history (three years up to it); today when invalid.
    QDate until;
};

// Rows added, by table, in a fixed order.
using GenerateCounts = QList<QPair<QString, qint64>>;

// Adds the data in one transaction with prepared statements. Loads the code tables first when the
// folder has none. New numbers continue after those already in the folder and the counters are
// left after them. The same folder state, options and seed give the same rows.
// `progress` receives a line now and then (may be empty).
GenerateCounts generateHospitalData(SqliteFolder &folder, const GenerateOptions &options,
                                    const std::function<void(const QString &)> &progress = {});

} // namespace hospitaldb

// The bare SQLite cost of a request save: the statements of one save the program made, prepared once on
// the engine's own handle and replayed inside one IMMEDIATE transaction per run, the slip and request
// numbers swapped for the ones each run draws.
#pragma once

#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "inpatient/RequestSave.h"
#include "platform/db/CallLog.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

class StockCardPosting;

namespace db {
class Connection;
}
namespace hospitaldb {
class Procedure;
}

namespace bench {

class BareSave
{
public:
    // Saves one request through the program on `program` (a connection to `folder`) and records its
    // statements.
    BareSave(const QString &folder, db::Connection &program, const StockCardPosting &stockCard,
             const std::function<RequestSave::Request()> &makeRequest);

    void run();

private:
    struct Step
    {
        db::CallLogEntry entry;
        const hospitaldb::Procedure *procedure = nullptr;
        std::unique_ptr<hospitaldb::SqliteStatement> statement;
    };

    hospitaldb::SqliteSession m_session;
    hospitaldb::SqliteStatement m_begin;
    hospitaldb::SqliteStatement m_commit;
    QList<QByteArray> m_sql;
    std::vector<Step> m_steps;
    qint64 m_templateRequest = 0;
    qint64 m_templateSlip = 0;
};

} // namespace bench

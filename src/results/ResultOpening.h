// What a result form opens with, read before the form is touched: the request of the chosen exam
// (sp_Nuclear_ResultEntry) and, when the request's status says a result is saved, the saved result.
#pragma once

#include "results/ResultRow.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

class ResultOpening
{
public:
    enum class Outcome {
        Open, // the form opens with the request (and the saved result, when there is one)
        NotAMode, // the mode is neither "R" nor "C": nothing is read and nothing opens
        NoRequest, // no request has that number
        NothingToCancel, // mode "C" on a request without a saved result
    };

    // mode "R" (entry, viewing and editing) or "C" (cancellation), compared exactly. The saved
    // result is the first row of the form's statement for the mode, given the trimmed request
    // number as its one value.
    static ResultOpening read(db::Connection &connection, const QString &mode, const QString &requestNum,
                              const QString &savedStatement);

    Outcome outcome() const { return m_outcome; }
    bool cancellation() const { return m_mode == QLatin1String("C"); }
    const ResultRow &request() const { return m_request; }
    const std::optional<ResultRow> &saved() const { return m_saved; }

private:
    Outcome m_outcome = Outcome::NotAMode;
    QString m_mode;
    ResultRow m_request;
    std::optional<ResultRow> m_saved;
};

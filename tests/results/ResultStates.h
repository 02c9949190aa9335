// The states a result form opens in, by the list's mode ("R" entry, "C" cancellation), the request's
// status and whether a result row is saved: one table that the tests of every result form run.
#pragma once

#include <QList>

namespace resultstates {

enum class Opens { NewEntry, Viewing, Cancellation, NothingToCancel };

struct Case
{
    const char *name;
    const char *mode;
    const char *status;
    bool savedRow;
    Opens opens;
    bool caseNumberLocked;
};

inline const QList<Case> &cases()
{
    static const QList<Case> table {
        {"entry, requested", "R", "", false, Opens::NewEntry, false},
        {"entry, requested, an earlier result left behind", "R", "", true, Opens::NewEntry, false},
        {"entry, cancelled request", "R", "R", false, Opens::NewEntry, false},
        {"entry, result saved", "R", "W", true, Opens::Viewing, true},
        {"entry, marked saved without a result row", "R", "W", false, Opens::NewEntry, false},
        {"cancellation, result saved", "C", "W", true, Opens::Cancellation, true},
        {"cancellation, marked saved without a result row", "C", "W", false, Opens::NothingToCancel, true},
        {"cancellation, requested, an earlier result left behind", "C", "", true, Opens::NothingToCancel, true},
        {"cancellation, requested", "C", "", false, Opens::NothingToCancel, true},
    };
    return table;
}

} // namespace resultstates

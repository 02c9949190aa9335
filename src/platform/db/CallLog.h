// The record of every database call and statement the process sent, with its typed values in
// order and its origin, so tests can assert exact arguments and readers see the call text.
#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// Who sent a call: the program's own windows, a suite component, or a polling timer.
enum class Origin { Program, Component, Poll };

struct CallLogEntry
{
    enum class Kind {
        Call, // a stored procedure: name as the caller wrote it, its arguments
        Statement, // a plain statement (as the program wrote it), its bound values
        Update, // a recordset row written back: the table, the values written
    };
    Origin origin = Origin::Program;
    Kind kind = Kind::Call;
    QString name;
    QList<Value> values;

    // The call text: sp_X 'a','b' (texts, dates and quoted amounts quoted, other numbers bare, null
    // NULL); a statement with its ? marks replaced by the values.
    QString text() const;
};

class CallLog
{
public:
    // The process-wide log.
    static CallLog &instance()
    {
        static CallLog log;
        return log;
    }

    void record(CallLogEntry::Kind kind, const QString &name, const QList<Value> &values);
    void clear();

    // Every entry, oldest first (the most recent MaxEntries are kept).
    QList<CallLogEntry> entries() const;
    // Only the entries of one origin.
    QList<CallLogEntry> entries(Origin origin) const;
    // Only the procedure calls, optionally of one origin.
    QList<CallLogEntry> calls() const;
    QList<CallLogEntry> calls(Origin origin) const;
    // The call texts of the procedure calls, oldest first.
    QStringList callTexts() const;

    // The origin new entries get; OriginScope sets it.
    Origin currentOrigin() const { return m_origin; }
    void setCurrentOrigin(Origin origin) { m_origin = origin; }

    // Each entry keeps its values alive for as long as it is kept, and a workstation calls all day: the
    // log holds the latest calls only (a few dozen saves' worth), enough for a test or a reader of the
    // latest work, so that its memory stays small and warm.
    static constexpr int MaxEntries = 1000;

    // One value as a call text writes it.
    static QString renderValue(const Value &value);

private:
    template<typename Keep> QList<CallLogEntry> inOrder(Keep keep) const;

    // The entries in a ring: once it is full, a new entry takes the place of the oldest, at m_oldest.
    std::vector<CallLogEntry> m_entries;
    size_t m_oldest = 0;
    Origin m_origin = Origin::Program;
};

} // namespace db

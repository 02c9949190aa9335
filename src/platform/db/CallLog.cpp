// The record of every database call and statement the process sent.
#include "platform/db/CallLog.h"

#include "platform/value/Format.h"

namespace db {

// Nulls become NULL, plain numbers are bare, booleans are 1 or 0, date-times are quoted in
// month-day-year form, and text and quoted amounts are quoted.
QString CallLog::renderValue(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return QStringLiteral("NULL");
    case Value::Type::Integer:
    case Value::Type::Decimal:
        // A quoted amount falls through to the quoting at the end, like text.
        if (value.isQuotedAmount()) {
            break;
        }
        return value.toString();
    case Value::Type::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Value::Type::DateTime:
        return QLatin1Char('\'') + format::mmddyyyyhhmmssAMPM(value.wallClock()) + QLatin1Char('\'');
    case Value::Type::Text:
        break;
    }
    return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
}

QString CallLogEntry::text() const
{
    // For a statement the values are filled into its placeholders; for a call they follow the
    // name, comma-separated.
    if (kind == Kind::Statement) {
        // Replace each ? outside quotes by its value.
        QString rendered;
        int next = 0;
        QChar quote;
        for (const QChar c : name) {
            if (!quote.isNull()) {
                // Inside a quote, only the same quote character closes it, so a ? in quotes is
                // kept. For example, "a = ? and b = '?'" with the value 5 gives "a = 5 and b =
                // '?'".
                quote = c == quote ? QChar() : quote;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('?') && next < values.size()) {
                rendered += CallLog::renderValue(values[next++]);
                continue;
            }
            rendered += c;
        }
        return rendered;
    }
    QStringList rendered;
    for (const Value &value : values) {
        rendered << CallLog::renderValue(value);
    }
    // For example, the name proc with the values 1 and the text x gives "proc 1,'x'".
    return rendered.isEmpty() ? name : name + QLatin1Char(' ') + rendered.join(QLatin1Char(','));
}

void CallLog::record(CallLogEntry::Kind kind, const QString &name, const QList<Value> &values)
{
    // Every call of the process passes here: a full log overwrites its oldest entry in place, without
    // moving the others.
    if (m_entries.size() < size_t(MaxEntries)) {
        m_entries.push_back(CallLogEntry {m_origin, kind, name, values});
        return;
    }
    // The slot at m_oldest holds the oldest entry; once overwritten it is the newest, so the mark
    // moves one slot on and wraps at the end.
    CallLogEntry &oldest = m_entries[m_oldest];
    oldest.origin = m_origin;
    oldest.kind = kind;
    oldest.name = name;
    oldest.values = values;
    m_oldest = (m_oldest + 1) % m_entries.size();
}

void CallLog::clear()
{
    m_entries.clear();
    // Resetting the mark means the next fill starts again in insertion order from slot 0.
    m_oldest = 0;
}

// The entries that `keep` accepts, oldest first, read from the ring in place.
template<typename Keep> QList<CallLogEntry> CallLog::inOrder(Keep keep) const
{
    QList<CallLogEntry> found;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // While the log is not yet full, m_oldest stays 0, so this is plain insertion order; once
        // full, with 3 slots and m_oldest at 1, it reads 1, 2, 0.
        const CallLogEntry &entry = m_entries[(m_oldest + i) % m_entries.size()];
        if (keep(entry)) {
            found << entry;
        }
    }
    return found;
}

QList<CallLogEntry> CallLog::entries() const
{
    return inOrder([](const CallLogEntry &) { return true; });
}

QList<CallLogEntry> CallLog::entries(Origin origin) const
{
    return inOrder([origin](const CallLogEntry &entry) { return entry.origin == origin; });
}

QList<CallLogEntry> CallLog::calls() const
{
    return inOrder([](const CallLogEntry &entry) { return entry.kind == CallLogEntry::Kind::Call; });
}

QList<CallLogEntry> CallLog::calls(Origin origin) const
{
    return inOrder([origin](const CallLogEntry &entry) {
        return entry.kind == CallLogEntry::Kind::Call && entry.origin == origin;
    });
}

QStringList CallLog::callTexts() const
{
    QStringList texts;
    // Only calls are included; statements are left out.
    for (const CallLogEntry &entry : calls()) {
        texts << entry.text();
    }
    return texts;
}

} // namespace db

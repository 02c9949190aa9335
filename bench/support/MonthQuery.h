// The month's transaction report's dataset SQL run bare: the template's first dataset, its statement
// prepared once on an engine session of its own, bound with the month's first and last day and read to
// its last row, as the floor of what the report reads.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace hospitaldb {
class SqliteSession;
class SqliteStatement;
} // namespace hospitaldb

namespace bench {

class MonthQuery
{
public:
    MonthQuery(const QString &folder, const QString &templatePath, const QDate &start, const QDate &end);
    ~MonthQuery();
    MonthQuery(const MonthQuery &) = delete;
    MonthQuery &operator=(const MonthQuery &) = delete;

    // Binds the month, reads every row and resets the statement; the rows read.
    qint64 run();

    // The generated hospital the call and screen benches share (its history ending on historyEnd()), and
    // the last full month before that day, which its reports cover.
    static QDate historyEnd() { return QDate(2026, 12, 5); }
    static QString hospitalFolder();
    static QDate monthStart() { return QDate(historyEnd().year(), historyEnd().month(), 1).addMonths(-1); }
    static QDate monthEnd() { return monthStart().addMonths(1).addDays(-1); }

private:
    QStringList m_names;
    QDate m_start;
    QDate m_end;
    std::unique_ptr<hospitaldb::SqliteSession> m_session;
    std::unique_ptr<hospitaldb::SqliteStatement> m_statement;
};

} // namespace bench

// Test helpers for the report engine: a folder of template files written by the test, the message
// of a report error, and request rows put in by the thousand.
#pragma once

#include "platform/report/ReportError.h"
#include "support/TestDataFolder.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class TemplateFolder
{
public:
    QString write(const QString &name, const QString &text)
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return file.fileName();
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const report::ReportError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// Request lines numbered from `first`, slips "C<number>J", of one exam, at 100.00 each, on
// 12/02/2026; one statement however many.
inline void addRequests(TestDataFolder &data, int first, int count, const QString &exam)
{
    data.connection().execute(
        QStringLiteral(
            "INSERT INTO tbNucMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, Amount, RefNum, TransDate) "
            "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "SELECT i, 'H1', '1001', ?, 'NU', 100000000, 'C' || i || 'J', '2026-12-02 10:00:00' FROM n"),
        {first, first + count - 1, exam});
}

// Request lines grouped by exam: a title, each exam's heading and column titles (again on every
// page the exam goes on to), its rows numbered within the exam, its total, and a grand total.
inline QString numberedRequests()
{
    return QStringLiteral(R"TPL({
  "title": "Numbered Requests",
  "page": {"size": "Letter", "orientation": "portrait"},
  "tables": ["NUCLEAR.dbo.tbNucMaster"],
  "datasets": [{
    "name": "lines",
    "sql": "SELECT ItemID, RequestNum, RefNum, Amount FROM main.tbNucMaster ORDER BY ItemID, RequestNum",
    "columns": {"Amount": "money"},
    "sum": ["Amount"]
  }],
  "groups": [{"dataset": "lines", "column": "ItemID"}]
}
---
[
  {"text": "NUMBERED REQUESTS", "size": 12, "bold": true, "align": "center", "padBottom": 6},
  {"table": "lines",
   "columns": [{"title": "No.", "width": 10, "align": "right", "text": "{{rowNo}}"},
               {"title": "Slip", "width": 30, "text": "{{RefNum}}"},
               {"title": "Amount", "width": 30, "align": "right", "text": "{{Amount}}"}],
   "groups": [{"header": [{"text": "Exam {{key}}", "bold": true, "padTop": 4}, "columns"],
               "footer": [{"text": "Exam total {{total.Amount}} in {{count}}", "bold": true}], "repeat": true}]},
  {"text": "Grand total {{lines.total.Amount}} in {{lines.count}}", "bold": true}
]
)TPL");
}

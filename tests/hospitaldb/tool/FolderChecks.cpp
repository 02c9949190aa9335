// Checks on a whole data folder shared by the tool and generator tests.
#include "FolderChecks.h"

#include "hospitaldb/demo/SqliteFolder.h"

#include <QDir>
#include <QFile>

using hospitaldb::SqliteFolder;

QStringList dumpTable(SqliteFolder &folder, const QString &table)
{
    QStringList rows;
    auto select = folder.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    const int columns = folder.scalar(
        QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1', '%2')")
            .arg(table.section(QLatin1Char('.'), -1),
                 table.contains(QLatin1Char('.')) ? table.section(QLatin1Char('.'), 0, 0) : QStringLiteral("main")));
    while (select->step()) {
        QStringList values;
        for (int c = 0; c < columns; ++c) {
            // A NULL is written as "<null>", so it does not read the same as an empty text value
            // in the joined row.
            values << (select->isNull(c) ? QStringLiteral("<null>") : select->text(c));
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Each check compares a counter value with the highest number already used in the rows it numbers.
// When holdsNext is true, the counter holds the next number to give, so it must be strictly
// greater. Otherwise it holds the last number given, so it may equal the highest used.
QStringList counterProblems(SqliteFolder &folder)
{
    QStringList problems;
    const auto check = [&](const char *what, const char *counterSql, const char *usedSql, bool holdsNext) {
        const qint64 counter = folder.scalar(QLatin1String(counterSql));
        const qint64 used = folder.scalar(QLatin1String(usedSql));
        // For example, if the highest used is 57, a next-number counter passes only at 58 or more,
        // and a last-number counter passes at 57.
        if (holdsNext ? counter <= used : counter < used) {
            problems
                << QStringLiteral("%1: counter %2, highest in use %3").arg(QLatin1String(what)).arg(counter).arg(used);
        }
    };
    // The number is taken from the middle of a reference shaped C…J. For example, "C123J" takes
    // substr from position 2 with length 5−2=3, giving 123. Rows not matching GLOB 'C*J' are
    // ignored.
    check("charge slip", "SELECT ChargeSlip FROM tbNucSlip",
          "SELECT MAX(CAST(substr(RefNum, 2, length(RefNum) - 2) AS INTEGER)) FROM tbNucMaster WHERE RefNum GLOB 'C*J'",
          true);
    check("request", "SELECT RequestNum FROM tbNucSlip", "SELECT MAX(RequestNum) FROM tbNucMaster", true);
    // substr(…, 3) drops the first two characters before the cast. The walk-in check below drops
    // only one.
    check("assessment", "SELECT AssessmentNum FROM BILLING.tbAssessmentNum",
          "SELECT MAX(CAST(substr(AssessmentNum, 3) AS INTEGER)) FROM tbNucCashAssessment", false);
    check("assessment line", "SELECT RequestNum FROM BILLING.tbAssessmentNum",
          "SELECT MAX(CAST(substr(RequestNum, 3) AS INTEGER)) FROM tbNucCashAssessment", false);
    check("walk-in", "SELECT CAST(TransNum AS INTEGER) FROM PATIENT_DATA.tbLastWalkInNum",
          "SELECT MAX(CAST(substr(HospNum, 2) AS INTEGER)) FROM PATIENT_DATA.tbCashPatient", false);
    return problems;
}

// Only regular files directly in the folder are searched. Subfolders are not entered, and hidden
// files are not listed because QDir::Hidden is not given. Each file is read whole as raw bytes.
bool folderContains(const QString &folder, const QString &text)
{
    const QByteArray needle = text.toUtf8();
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        // A file that cannot be opened is skipped rather than failing the search.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) {
            return true;
        }
    }
    return false;
}

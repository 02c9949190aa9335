// The throwaway print service of the tests (tests/support/printservice): its queues' jobs, each with
// what the service was asked for and the document it took, read back by job number.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

namespace printjobs {

// The service's folder, when the tests run against one (VINTREL_TEST_PRINT_SERVICE); else empty.
QString folder();

struct Job
{
    int id = 0;
    QString printer;
    QString name; // job-name
    int state = 0; // job-state (3 pending, 4 held, 5 processing, 9 completed)
    QString media;
    int orientation = 0; // orientation-requested (3 portrait, 4 landscape)
    int copies = 1;
    QString document; // the file the service keeps of the job's document
};

// Every job of the printer (empty: all printers), finished or not, in the order they came.
QList<Job> jobs(const QString &printer = QString());
// The newest job of the printer; a job with id 0 when it has none.
Job lastJob(const QString &printer);

// What pdfinfo tells of a PDF: its page count and the first page's size in points.
struct PdfInfo
{
    int pages = 0;
    QSizeF pageSize;
};
PdfInfo pdfInfo(const QString &path);

// Sets an environment variable for the lifetime of the object (unset when value is null).
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QString &value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace printjobs

// The workstation's print service (CUPS, through libcups): its printers, their papers and state, and
// handing it a PDF as a job. The service named by CUPS_SERVER or the system's client settings is asked
// afresh on every call.
#pragma once

#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>

namespace report::printservice {

// A paper as the print service names it ("na_invoice_5.5x8.5in") and its size, portrait, in millimetres.
struct Paper
{
    QString name;
    QSizeF size;
};

struct Printer
{
    QString name;
    bool stopped = false; // paused: jobs wait in its queue
    QList<Paper> papers; // empty when the service does not say
    Paper defaultPaper; // empty name when the service does not say

    // The paper a page of `size` (millimetres, either orientation) is printed on: the printer's own paper
    // of that size; where it has none, its default paper; the page's own size where the service names
    // no papers.
    Paper paperFor(const QSizeF &size) const;
};

struct Lookup
{
    enum class Kind {
        Found, // `printer` holds it
        NoPrinter, // the service answered, but has no such printer (or no default one)
        Unreachable, // a print service is configured but did not answer
    };
    Kind kind = Kind::NoPrinter;
    Printer printer;
    QString detail; // the service's own words, for the log
};

// The printer of that name, or the default printer when name is empty.
Lookup findPrinter(const QString &name);

// A PDF handed to the service: the job's number, or 0 with the reason.
struct Submission
{
    int jobId = 0;
    bool unreachable = false; // the service did not answer (otherwise it refused the job)
    QString detail; // the service's own words, for the log
};

// Submits the PDF at pdfPath to the printer as one job named jobName, with the IPP job options given
// ("media", "orientation-requested", "copies"). A job the service took only in part is cancelled.
Submission submit(const QString &printer, const QString &pdfPath, const QString &jobName,
                  const QList<QPair<QString, QString>> &options);

// The printer's state now (after a job was taken): whether it is paused.
bool isStopped(const QString &printer);

// The print service asked: CUPS_SERVER, the client settings' server or the local scheduler.
QString serverName();

} // namespace report::printservice

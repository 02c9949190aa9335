// Printing: to a printer of the print service, or a PDF in the print folder where none takes the job.
#pragma once

#include "platform/ui/Seam.h"

#include <QPageRanges>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace report {

// What a print asks for besides its pages: the printer a print dialog chose, the copies and the pages.
struct PrintOptions
{
    QString printer; // empty: the default printer
    int copies = 1;
    QPageRanges pages; // empty: every page (numbered from 1)
};

// Where a print went.
struct PrintResult
{
    enum class Outcome {
        Printed, // a printer took the job
        Held, // a paused printer took the job: it waits in its queue
        NoPrinter, // no printer is set up: saved as a PDF
        Unreachable, // the print service did not answer: saved as a PDF
        Refused, // the printer did not take the job: saved as a PDF
    };
    Outcome outcome = Outcome::NoPrinter;
    QString printerName; // the printer asked, when known
    int jobId = 0; // the print service's number of the job, when taken
    QString pdfPath; // the file written, when not toPrinter()
    // Whether a printer took the job (Printed or Held); otherwise it is in pdfPath.
    bool toPrinter() const { return outcome == Outcome::Printed || outcome == Outcome::Held; }
    // One line for the status bar and the log: "Sent to printer X as job 12.", "Saved as /path/x.pdf.",
    // "Printer X did not take it; saved as /path/x.pdf."
    QString message() const;
    // What the user is told about the document ("the charge slip"): nothing when a printer took it
    // (a print on paper speaks for itself), else where it is: "No printer is set up: the charge slip
    // was saved as /path/x.pdf.", "The printer X did not take the charge slip: it was saved as ...",
    // "The printer X is paused: the charge slip waits in its queue ...".
    QString sentence(const QString &document) const;
};

// Takes paged output without a dialog. paint paints every page on the device it is given (calling
// newPage between pages, leaving out pages outside the device's pageRanges) and sets the device's page
// layout first, to the document's own paper and orientation; it throws to give up, and then no job is
// left behind.
class PrintSink : public ui::Seam<PrintSink>
{
public:
    virtual ~PrintSink() = default;
    // Prints one job; throws std::runtime_error when the output cannot be written at all.
    virtual PrintResult print(const QString &jobName, const std::function<void(QPagedPaintDevice &device)> &paint,
                              const PrintOptions &options)
        = 0;
    PrintResult print(const QString &jobName, const std::function<void(QPagedPaintDevice &device)> &paint)
    {
        return print(jobName, paint, PrintOptions());
    }
    // Whether a printer takes the jobs (otherwise they become PDF files): a viewer lets the user
    // choose a printer only when there is one.
    virtual bool hasPrinter() const = 0;

    // The print service's printers or, where none takes a job, PDFs in printFolder(); tests install a
    // recording sink.
    static PrintSink &production();
};

// A sink that writes each job as a PDF into folder (created 0700 when missing), named after the job
// and the workstation clock's time; each file is 0600 and an existing file is never overwritten.
std::unique_ptr<PrintSink> pdfPrintSink(const QString &folder);

// The print folder of a workstation without a printer: VINTREL_PRINT_DIR, or vintrel/print under the
// user's data folder.
QString printFolder();
// Creates the print folder 0700 when it is missing; throws std::runtime_error naming it.
void makePrintFolder(const QString &folder);
// The name a document printed as jobName gets in the print folder: "<job name> yyyy-MM-dd hhmmss.pdf"
// at the workstation clock's time, characters a file name should not hold replaced by "_".
QString printFileName(const QString &jobName);

} // namespace report

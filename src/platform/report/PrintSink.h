// Direct printing: the default printer, or a PDF in the print folder where no printer is configured.
#pragma once

#include "platform/ui/Seam.h"

#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace report {

// Where a print went.
struct PrintResult
{
    bool toPrinter = false;
    QString printerName; // the printer, when toPrinter
    QString pdfPath; // the file written, otherwise
    // One line for the status bar and the log: "Sent to printer X." or "Saved as /path/x.pdf."
    QString message() const;
    // What the user is told about the document ("the charge slip"): nothing when a printer took it
    // (a print on paper speaks for itself), else "No printer is set up: the charge slip was saved as
    // /path/x.pdf."
    QString sentence(const QString &document) const;
};

// Takes paged output without a dialog. paint paints every page on the device it is given (calling
// newPage between pages) and may set the device's page layout first; it throws to give up.
class PrintSink : public ui::Seam<PrintSink>
{
public:
    virtual ~PrintSink() = default;
    // Prints one job; throws std::runtime_error when the output cannot be written.
    virtual PrintResult print(const QString &jobName, const std::function<void(QPagedPaintDevice &device)> &paint) = 0;
    // Whether a printer takes the jobs (otherwise they become PDF files): a viewer lets the user
    // choose a printer only when there is one.
    virtual bool hasPrinter() const = 0;

    // The default printer or, where none is configured, PDFs in printFolder(); tests install a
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

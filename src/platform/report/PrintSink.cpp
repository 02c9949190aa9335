// The print sinks: the print service's printers, PDF files in a folder, and the choice between them.
#include "platform/report/PrintSink.h"

#include "hospitaldb/PrivateFiles.h"
#include "platform/clock/Clock.h"
#include "platform/report/PrintService.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <stdexcept>

namespace report {

namespace {

void logResult(const QString &jobName, const PrintResult &result)
{
    qInfo().noquote() << QStringLiteral("Print \"%1\": %2").arg(jobName, result.message());
}

// Creates printFileName(jobName) in the folder, empty and private, with a number added when that file
// exists already; an existing file is never reused.
QString createFreeFile(const QString &folderPath, const QString &jobName)
{
    makePrintFolder(folderPath);
    QString base = printFileName(jobName);
    base.chop(4); // ".pdf"
    const QDir folder(folderPath);
    QString path = folder.filePath(base + QStringLiteral(".pdf"));
    for (int copy = 2; !hospitaldb::createPrivateFile(path); ++copy) {
        path = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(copy));
    }
    return path;
}

// Paints the job's pages into a PDF writer.
void writePdf(QPdfWriter &writer, const QString &jobName, const std::function<void(QPagedPaintDevice &)> &paint,
              const PrintOptions &options)
{
    writer.setTitle(jobName);
    writer.setCreator(QStringLiteral("Vintrel"));
    writer.setResolution(300);
    writer.setPageRanges(options.pages);
    paint(writer);
}

// Copies a written PDF into the print folder, as a job of that name; answers the file.
QString keepInPrintFolder(const QString &jobName, const QString &pdf)
{
    const QString path = createFreeFile(printFolder(), jobName);
    QFile source(pdf);
    QFile target(path);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QFile::remove(path);
        throw std::runtime_error(QStringLiteral("The print could not be written to %1.").arg(path).toStdString());
    }
    while (!source.atEnd()) {
        if (target.write(source.read(64 * 1024)) < 0) {
            target.close();
            QFile::remove(path);
            throw std::runtime_error(QStringLiteral("The print could not be written to %1.").arg(path).toStdString());
        }
    }
    return path;
}

class PdfPrintSink : public PrintSink
{
public:
    explicit PdfPrintSink(const QString &folder)
        : m_folder(folder)
    { }

    using PrintSink::print;
    PrintResult print(const QString &jobName, const std::function<void(QPagedPaintDevice &)> &paint,
                      const PrintOptions &options) override
    {
        // The file is made private before the writer puts a patient's data into it.
        const QString path = createFreeFile(m_folder, jobName);
        try {
            QPdfWriter writer(path);
            writePdf(writer, jobName, paint, options);
        } catch (...) {
            // No half-written file stays behind in the print folder.
            QFile::remove(path);
            throw;
        }
        if (QFileInfo(path).size() == 0) {
            QFile::remove(path);
            throw std::runtime_error(QStringLiteral("The print could not be written to %1.").arg(path).toStdString());
        }
        PrintResult result;
        result.pdfPath = path;
        logResult(jobName, result);
        return result;
    }

    bool hasPrinter() const override { return false; }

private:
    QString m_folder;
};

// A PDF writer that puts each page on the paper the printer has: the page's own paper where it has it,
// else its default paper, the page drawn at its own size from the top left.
class PrinterPaperWriter : public QPdfWriter
{
public:
    PrinterPaperWriter(QIODevice *device, const printservice::Printer &printer)
        : QPdfWriter(device)
        , m_printer(printer)
    {
        PrinterPaperWriter::setPageLayout(pageLayout());
    }

    bool setPageLayout(const QPageLayout &asked) override
    {
        m_orientation = asked.orientation();
        m_paper = m_printer.paperFor(asked.pageSize().size(QPageSize::Millimeter));
        const QPageSize paper(m_paper.size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        return QPdfWriter::setPageLayout(QPageLayout(paper, asked.orientation(), asked.margins(), asked.units()));
    }

    // The job's options for the paper and orientation the pages were laid out on.
    QList<QPair<QString, QString>> jobOptions() const
    {
        QList<QPair<QString, QString>> options;
        if (!m_paper.name.isEmpty()) {
            options.append({QStringLiteral("media"), m_paper.name});
        }
        options.append({QStringLiteral("orientation-requested"),
                        m_orientation == QPageLayout::Landscape ? QStringLiteral("4") : QStringLiteral("3")});
        return options;
    }

private:
    printservice::Printer m_printer;
    printservice::Paper m_paper;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
};

// The print service's printers; a workstation without one prints to PDFs in the print folder, and a
// job no printer took is kept there too.
class ServicePrintSink : public PrintSink
{
public:
    using PrintSink::print;
    PrintResult print(const QString &jobName, const std::function<void(QPagedPaintDevice &)> &paint,
                      const PrintOptions &options) override
    {
        const printservice::Lookup lookup = printservice::findPrinter(options.printer);
        if (lookup.kind != printservice::Lookup::Kind::Found) {
            // A printer that was configured (or chosen) but cannot be asked is not "no printer".
            const bool unreachable
                = lookup.kind == printservice::Lookup::Kind::Unreachable || !options.printer.isEmpty();
            if (unreachable) {
                qWarning().noquote() << QStringLiteral("Print \"%1\": the printer could not be reached (%2).")
                                            .arg(jobName, lookup.detail);
            }
            PrintResult result = pdfPrintSink(printFolder())->print(jobName, paint, options);
            result.printerName = options.printer;
            if (unreachable) {
                result.outcome = PrintResult::Outcome::Unreachable;
            }
            return result;
        }
        const printservice::Printer &printer = lookup.printer;

        // The whole document is written before the service hears of it: a print given up on the way
        // leaves no job behind.
        QTemporaryFile pdf(QDir(QDir::tempPath()).filePath(QStringLiteral("vintrel-print-XXXXXX.pdf")));
        if (!pdf.open()) {
            throw std::runtime_error(
                QStringLiteral("The print could not be prepared: %1").arg(pdf.errorString()).toStdString());
        }
        QList<QPair<QString, QString>> jobOptions;
        {
            PrinterPaperWriter writer(&pdf, printer);
            writePdf(writer, jobName, paint, options);
            jobOptions = writer.jobOptions();
        }
        pdf.flush();
        if (options.copies > 1) {
            jobOptions.append({QStringLiteral("copies"), QString::number(options.copies)});
        }

        PrintResult result;
        result.printerName = printer.name;
        // Whether the service took the job is what it answers: a job number, or none and why.
        const printservice::Submission submitted
            = printservice::submit(printer.name, pdf.fileName(), jobName, jobOptions);
        if (submitted.jobId == 0) {
            result.outcome = submitted.unreachable ? PrintResult::Outcome::Unreachable : PrintResult::Outcome::Refused;
            result.pdfPath = keepInPrintFolder(jobName, pdf.fileName());
            qWarning().noquote() << QStringLiteral("Print \"%1\": the printer %2 did not take it (%3).")
                                        .arg(jobName, printer.name, submitted.detail);
            logResult(jobName, result);
            return result;
        }
        result.jobId = submitted.jobId;
        result.outcome
            = printservice::isStopped(printer.name) ? PrintResult::Outcome::Held : PrintResult::Outcome::Printed;
        logResult(jobName, result);
        return result;
    }

    bool hasPrinter() const override
    {
        return printservice::findPrinter(QString()).kind == printservice::Lookup::Kind::Found;
    }
};

} // namespace

QString PrintResult::message() const
{
    const QString file = QDir::toNativeSeparators(pdfPath);
    switch (outcome) {
    case Outcome::Printed:
    case Outcome::Held:
        return jobId > 0 ? QStringLiteral("Sent to printer %1 as job %2.").arg(printerName).arg(jobId)
                         : QStringLiteral("Sent to printer %1.").arg(printerName);
    case Outcome::Refused:
        return QStringLiteral("Printer %1 did not take it; saved as %2.").arg(printerName, file);
    case Outcome::Unreachable:
        return QStringLiteral("The printer could not be reached; saved as %1.").arg(file);
    case Outcome::NoPrinter:
        break;
    }
    return QStringLiteral("Saved as %1.").arg(file);
}

QString PrintResult::sentence(const QString &document) const
{
    const QString file = QDir::toNativeSeparators(pdfPath);
    switch (outcome) {
    case Outcome::Printed:
        return QString();
    case Outcome::Held:
        return QStringLiteral("The printer %1 is paused: %2 waits in its queue and prints when the printer is resumed.")
            .arg(printerName, document);
    case Outcome::Refused:
        return QStringLiteral("The printer %1 did not take %2: it was saved as %3.").arg(printerName, document, file);
    case Outcome::Unreachable:
        return printerName.isEmpty()
            ? QStringLiteral("The printer could not be reached: %1 was saved as %2.").arg(document, file)
            : QStringLiteral("The printer %1 could not be reached: %2 was saved as %3.")
                  .arg(printerName, document, file);
    case Outcome::NoPrinter:
        break;
    }
    return QStringLiteral("No printer is set up: %1 was saved as %2.").arg(document, file);
}

PrintSink &PrintSink::production()
{
    static ServicePrintSink sink;
    return sink;
}

std::unique_ptr<PrintSink> pdfPrintSink(const QString &folder)
{
    return std::make_unique<PdfPrintSink>(folder);
}

QString printFolder()
{
    const QString configured = qEnvironmentVariable("VINTREL_PRINT_DIR");
    if (!configured.isEmpty()) {
        return configured;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("vintrel/print"));
}

void makePrintFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir()) {
        return;
    }
    try {
        hospitaldb::makePrivateFolder(folder);
    } catch (const std::exception &e) {
        throw std::runtime_error(QStringLiteral("The print folder %1 cannot be created: %2")
                                     .arg(folder, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

QString printFileName(const QString &jobName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9 ._-]+"));
    QString base = QString(jobName).replace(unsafe, QStringLiteral("_")).trimmed();
    if (base.isEmpty()) {
        base = QStringLiteral("print");
    }
    return base + platform::now().toString(QStringLiteral(" yyyy-MM-dd hhmmss")) + QStringLiteral(".pdf");
}

} // namespace report

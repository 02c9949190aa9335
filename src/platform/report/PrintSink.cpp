// The print sinks: the default printer, PDF files in a folder, and the choice between them.
#include "platform/report/PrintSink.h"

#include "hospitaldb/PrivateFiles.h"
#include "platform/clock/Clock.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <stdexcept>

namespace report {

namespace {

void logResult(const QString &jobName, const PrintResult &result)
{
    qInfo().noquote() << QStringLiteral("Print \"%1\": %2").arg(jobName, result.message());
}

class PdfPrintSink : public PrintSink
{
public:
    explicit PdfPrintSink(const QString &folder)
        : m_folder(folder)
    { }

    PrintResult print(const QString &jobName, const std::function<void(QPagedPaintDevice &)> &paint) override
    {
        makePrintFolder(m_folder);
        // The file is made private before the writer puts a patient's data into it.
        const QString path = createFreeFile(jobName);
        try {
            QPdfWriter writer(path);
            writer.setTitle(jobName);
            writer.setCreator(QStringLiteral("Vintrel"));
            writer.setResolution(300);
            paint(writer);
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
    // Creates printFileName(jobName) empty and private, with a number added when that file exists
    // already; an existing file is never reused.
    QString createFreeFile(const QString &jobName) const
    {
        QString base = printFileName(jobName);
        base.chop(4); // ".pdf"
        const QDir folder(m_folder);
        QString path = folder.filePath(base + QStringLiteral(".pdf"));
        for (int copy = 2; !hospitaldb::createPrivateFile(path); ++copy) {
            path = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(copy));
        }
        return path;
    }

    QString m_folder;
};

// The default printer; a workstation without one prints to PDFs in the print folder.
class DefaultPrintSink : public PrintSink
{
public:
    PrintResult print(const QString &jobName, const std::function<void(QPagedPaintDevice &)> &paint) override
    {
        const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
        if (printerInfo.isNull()) {
            return pdfPrintSink(printFolder())->print(jobName, paint);
        }
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        printer.setDocName(jobName);
        paint(printer);
        if (printer.printerState() == QPrinter::Error) {
            throw std::runtime_error(QStringLiteral("The printer %1 did not take \"%2\".")
                                         .arg(printerInfo.printerName(), jobName)
                                         .toStdString());
        }
        PrintResult result;
        result.toPrinter = true;
        result.printerName = printerInfo.printerName();
        logResult(jobName, result);
        return result;
    }

    bool hasPrinter() const override { return !QPrinterInfo::defaultPrinter().isNull(); }
};

} // namespace

QString PrintResult::message() const
{
    return toPrinter ? QStringLiteral("Sent to printer %1.").arg(printerName)
                     : QStringLiteral("Saved as %1.").arg(QDir::toNativeSeparators(pdfPath));
}

QString PrintResult::sentence(const QString &document) const
{
    if (toPrinter) {
        return QString();
    }
    return QStringLiteral("No printer is set up: %1 was saved as %2.").arg(document, QDir::toNativeSeparators(pdfPath));
}

PrintSink &PrintSink::production()
{
    static DefaultPrintSink sink;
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

// The print service through libcups: one connection per request, so a service that went away or came
// back, or settings that changed, are seen at the next print.
#include "platform/report/PrintService.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cups/cups.h>
#include <memory>

namespace report::printservice {

namespace {

struct HttpClose
{
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct DestFree
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

struct InfoFree
{
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoFree>;

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// A service that asks for a password gets none: the program has no terminal to ask on, and a job it
// refuses for that is kept as a PDF like any other refused job.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

// Opens a connection to the configured service, reading its settings afresh; null when it does not
// answer within ten seconds.
Connection connectToService()
{
    cupsSetServer(nullptr);
    cupsSetPasswordCB2(&noPassword, nullptr);
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 10000, nullptr));
}

// Whether this workstation is set up to print: a print server named to it, or queues of its own
// scheduler. A workstation with neither has no printer, whether or not a scheduler runs.
bool printingConfigured()
{
    if (!qEnvironmentVariable("CUPS_SERVER").isEmpty()) {
        return true;
    }
    const QString server = QString::fromUtf8(cupsServer());
    if (server != QLatin1String("localhost") && !server.endsWith(QLatin1String("/cups.sock"))) {
        return true;
    }
    QString root = qEnvironmentVariable("CUPS_SERVERROOT");
    if (root.isEmpty()) {
        root = QStringLiteral("/etc/cups");
    }
    return QFileInfo(root + QStringLiteral("/printers.conf")).size() > 0;
}

QString option(const cups_dest_t &dest, const char *name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

Paper paperNamed(const char *name)
{
    pwg_media_t *media = pwgMediaForPWG(name);
    if (!media) {
        return Paper {QString::fromUtf8(name), QSizeF()};
    }
    return Paper {QString::fromUtf8(name), QSizeF(media->width / 100.0, media->length / 100.0)};
}

bool sameSize(const QSizeF &a, const QSizeF &b)
{
    // Papers of one size differ in their names' rounding by a fraction of a millimetre.
    const auto near = [](double x, double y) {
        return std::abs(x - y) < 1.0;
    };
    return (near(a.width(), b.width()) && near(a.height(), b.height()))
        || (near(a.width(), b.height()) && near(a.height(), b.width()));
}

void readPapers(http_t *http, cups_dest_t *dest, Printer &printer)
{
    const DestInfo info(cupsCopyDestInfo(http, dest));
    if (!info) {
        return;
    }
    if (ipp_attribute_t *supported = cupsFindDestSupported(http, dest, info.get(), "media")) {
        for (int i = 0; i < ippGetCount(supported); ++i) {
            const Paper paper = paperNamed(ippGetString(supported, i, nullptr));
            if (paper.size.isValid()) {
                printer.papers.append(paper);
            }
        }
    }
    if (ipp_attribute_t *preset = cupsFindDestDefault(http, dest, info.get(), "media")) {
        const Paper paper = paperNamed(ippGetString(preset, 0, nullptr));
        if (paper.size.isValid()) {
            printer.defaultPaper = paper;
        }
    }
}

} // namespace

Paper Printer::paperFor(const QSizeF &size) const
{
    const QSizeF portrait(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
    for (const Paper &paper : papers) {
        if (sameSize(paper.size, portrait)) {
            return paper;
        }
    }
    if (!papers.isEmpty() && !defaultPaper.name.isEmpty()) {
        return defaultPaper;
    }
    pwg_media_t *media
        = pwgMediaForSize(int(std::lround(portrait.width() * 100)), int(std::lround(portrait.height() * 100)));
    return Paper {media ? QString::fromUtf8(media->pwg) : QString(), portrait};
}

Lookup findPrinter(const QString &name)
{
    Lookup lookup;
    const Connection http = connectToService();
    if (!http) {
        lookup.detail = QStringLiteral("%1: %2").arg(serverName(), lastError());
        lookup.kind = printingConfigured() ? Lookup::Kind::Unreachable : Lookup::Kind::NoPrinter;
        return lookup;
    }
    const QByteArray wanted = name.toUtf8();
    const Dest dest(cupsGetNamedDest(http.get(), name.isEmpty() ? nullptr : wanted.constData(), nullptr));
    if (!dest) {
        lookup.detail = lastError();
        lookup.kind = Lookup::Kind::NoPrinter;
        return lookup;
    }
    Printer &printer = lookup.printer;
    printer.name = QString::fromUtf8(dest->name);
    printer.stopped = option(*dest, "printer-state").toInt() == IPP_PSTATE_STOPPED;
    readPapers(http.get(), dest.get(), printer);
    lookup.kind = Lookup::Kind::Found;
    return lookup;
}

Submission submit(const QString &printer, const QString &pdfPath, const QString &jobName,
                  const QList<QPair<QString, QString>> &options)
{
    Submission submission;
    QFile pdf(pdfPath);
    if (!pdf.open(QIODevice::ReadOnly)) {
        submission.detail = pdf.errorString();
        return submission;
    }
    const Connection http = connectToService();
    if (!http) {
        submission.unreachable = true;
        submission.detail = QStringLiteral("%1: %2").arg(serverName(), lastError());
        return submission;
    }
    const QByteArray queue = printer.toUtf8();
    const QByteArray title = jobName.toUtf8();
    cups_option_t *jobOptions = nullptr;
    int optionCount = 0;
    for (const auto &[key, value] : options) {
        optionCount = cupsAddOption(key.toUtf8().constData(), value.toUtf8().constData(), optionCount, &jobOptions);
    }
    const int job = cupsCreateJob(http.get(), queue.constData(), title.constData(), optionCount, jobOptions);
    cupsFreeOptions(optionCount, jobOptions);
    if (job == 0) {
        submission.unreachable = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        submission.detail = lastError();
        return submission;
    }
    bool sent = cupsStartDocument(http.get(), queue.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1)
        == HTTP_STATUS_CONTINUE;
    while (sent && !pdf.atEnd()) {
        const QByteArray chunk = pdf.read(64 * 1024);
        sent = cupsWriteRequestData(http.get(), chunk.constData(), size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    sent = sent && !pdf.error();
    const ipp_status_t finished = cupsFinishDocument(http.get(), queue.constData());
    if (!sent || finished > IPP_STATUS_OK_CONFLICTING) {
        submission.detail = lastError();
        // Half a document never prints: the job goes.
        cupsCancelJob2(http.get(), queue.constData(), job, 1);
        return submission;
    }
    submission.jobId = job;
    return submission;
}

bool isStopped(const QString &printer)
{
    const Lookup lookup = findPrinter(printer);
    return lookup.kind == Lookup::Kind::Found && lookup.printer.stopped;
}

QString serverName()
{
    return QString::fromUtf8(cupsServer());
}

} // namespace report::printservice

// Reading the throwaway print service's jobs back through libcups and pdfinfo.
#include "support/PrintServiceJobs.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <cups/cups.h>
#include <gtest/gtest.h>

namespace printjobs {

namespace {

// Reads what the service keeps of one job.
void readAttributes(Job &job)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QStringLiteral("ipp://localhost/jobs/%1").arg(job.id).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // On no response the job keeps its defaults, and jobs() still appends it; the failure is
    // recorded, but the test goes on.
    if (!response) {
        ADD_FAILURE() << "the print service did not describe job " << job.id << ": " << cupsLastErrorString();
        return;
    }
    if (ipp_attribute_t *name = ippFindAttribute(response, "job-name", IPP_TAG_NAME)) {
        job.name = QString::fromUtf8(ippGetString(name, 0, nullptr));
    }
    // IPP_TAG_ZERO matches the media attribute whatever its value tag is.
    if (ipp_attribute_t *media = ippFindAttribute(response, "media", IPP_TAG_ZERO)) {
        job.media = QString::fromUtf8(ippGetString(media, 0, nullptr));
    }
    if (ipp_attribute_t *orientation = ippFindAttribute(response, "orientation-requested", IPP_TAG_ENUM)) {
        job.orientation = ippGetInteger(orientation, 0);
    }
    if (ipp_attribute_t *copies = ippFindAttribute(response, "copies", IPP_TAG_INTEGER)) {
        job.copies = ippGetInteger(copies, 0);
    }
    if (ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
        job.state = ippGetInteger(state, 0);
    }
    ippDelete(response);
}

} // namespace

QString folder()
{
    return qEnvironmentVariable("VINTREL_TEST_PRINT_SERVICE");
}

QList<Job> jobs(const QString &printer)
{
    // Returns libcups to its default server before listing, rather than keeping a server an
    // earlier call chose.
    cupsSetServer(nullptr);
    cups_job_t *listed = nullptr;
    const QByteArray queue = printer.toUtf8();
    // A null queue name lists the jobs of every printer. CUPS_WHICHJOBS_ALL includes completed
    // jobs as well as pending ones.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &listed, printer.isEmpty() ? nullptr : queue.constData(), 0,
                                   CUPS_WHICHJOBS_ALL);
    QList<Job> found;
    for (int i = 0; i < count; ++i) {
        Job job;
        job.id = listed[i].id;
        job.printer = QString::fromUtf8(listed[i].dest);
        // The document path is the job id padded to five digits: job 42 in folder F gives
        // F/spool/d00042-001. The width is only a minimum, so larger ids keep all their digits.
        job.document = QDir(folder()).filePath(QStringLiteral("spool/d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
        readAttributes(job);
        found.append(job);
    }
    cupsFreeJobs(count, listed);
    // Sorting by id puts the jobs in the order they were submitted, so lastJob's back() is the
    // highest id.
    std::sort(found.begin(), found.end(), [](const Job &a, const Job &b) { return a.id < b.id; });
    return found;
}

Job lastJob(const QString &printer)
{
    const QList<Job> all = jobs(printer);
    return all.isEmpty() ? Job() : all.back();
}

PdfInfo pdfInfo(const QString &path)
{
    PdfInfo info;
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    // If pdfinfo cannot start, runs past 30 seconds or exits non-zero, the test fails and info
    // comes back with 0 pages and an empty size.
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo could not read " << path.toStdString() << ": "
                      << pdfinfo.readAllStandardError().toStdString();
        return info;
    }
    const QString text = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // With the multiline option, ^ matches at each line start. "Page size:      595.276 x 841.89
    // pts" gives 595.276 by 841.89. A missing line captures empty text, which reads as 0.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    info.pages = pages.match(text).captured(1).toInt();
    const QRegularExpressionMatch paper = size.match(text);
    info.pageSize = QSizeF(paper.captured(1).toDouble(), paper.captured(2).toDouble());
    return info;
}

// The old value and whether the variable was set are read before anything changes. Only the name
// pointer is kept, so the caller's string must outlive the object. An empty but non-null value
// sets the variable to empty.
ScopedVariable::ScopedVariable(const char *name, const QString &value)
    : m_name(name)
    , m_old(qgetenv(name))
    , m_had(qEnvironmentVariableIsSet(name))
{
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        qputenv(name, value.toUtf8());
    }
}

// m_had is kept apart from m_old, so a variable that was set to empty text is set back to empty
// rather than removed.
ScopedVariable::~ScopedVariable()
{
    if (m_had) {
        qputenv(m_name, m_old);
    } else {
        qunsetenv(m_name);
    }
}

} // namespace printjobs

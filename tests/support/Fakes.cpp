// Recording fakes for the platform's seams.
#include "support/Fakes.h"

#include "platform/agent/AgentControl.h"

#include <QAction>
#include <QBuffer>
#include <QMenu>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

// Needs pdftotext on the PATH. If it cannot start, runs past 30 s or exits non-zero, the test gets
// a non-fatal failure and the caller gets "".
QString pdfFileText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << path.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString pdfText(const QByteArray &pdf)
{
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size()) {
        ADD_FAILURE() << "cannot write a temporary PDF";
        return QString();
    }
    // The file is closed so the written bytes reach disk before pdftotext opens it. QTemporaryFile
    // deletes it on return, after the text is read.
    file.close();
    return pdfFileText(file.fileName());
}

namespace {

// A PDF writer that counts the pages painted on it.
class CountingPdfWriter : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    // Counts every call, even one the base class refuses.
    bool newPage() override
    {
        ++m_pages;
        return QPdfWriter::newPage();
    }
    int pages() const { return m_pages; }

private:
    // Starts at 1 because the first page exists without a newPage() call, so a job that calls
    // newPage() twice has 3 pages.
    int m_pages = 1;
};

QString withoutAccelerator(QString text)
{
    // "&Print" becomes "Print", matching the text the user sees.
    return text.remove(QLatin1Char('&'));
}

} // namespace

// install() returns the sink it replaces, which the destructor puts back. Nested fakes must
// therefore be destroyed in reverse order of creation.
RecordingPrintSink::RecordingPrintSink()
    : m_previous(report::PrintSink::install(this))
{ }

RecordingPrintSink::~RecordingPrintSink()
{
    report::PrintSink::install(m_previous);
}

report::PrintResult RecordingPrintSink::print(const QString &jobName,
                                              const std::function<void(QPagedPaintDevice &)> &paint,
                                              const report::PrintOptions &options)
{
    PrintedJob job;
    job.name = jobName;
    job.options = options;
    // job.pdf collects what the writer produces. The writer's page count and layout are read
    // before the block ends and destroys it, and only then is the job appended.
    QBuffer buffer(&job.pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        CountingPdfWriter writer(&buffer);
        writer.setTitle(jobName);
        // The requested page ranges are set on the device, so painting code that reads them sees
        // what the options asked for.
        writer.setPageRanges(options.pages);
        paint(writer);
        job.pages = writer.pages();
        job.layout = writer.pageLayout();
    }
    m_jobs.append(job);
    // Always reports Printed on a fixed printer name. This sink never cancels or fails a job.
    report::PrintResult result;
    result.outcome = report::PrintResult::Outcome::Printed;
    result.printerName = QStringLiteral("recording printer");
    return result;
}

FakeCharacter::FakeCharacter(std::shared_ptr<QStringList> log)
    : m_log(std::move(log))
{ }

void FakeCharacter::MoveTo(int x, int y)
{
    // Each request is logged and counted as queued until playAll() or Stop(), which makes isBusy()
    // true.
    request(QStringLiteral("MoveTo %1,%2").arg(x).arg(y));
}

void FakeCharacter::Show()
{
    request(QStringLiteral("Show"));
    m_visible = true;
}

void FakeCharacter::Speak(const QString &text)
{
    request(QStringLiteral("Speak ") + text);
}

void FakeCharacter::Hide()
{
    request(QStringLiteral("Hide"));
    m_visible = false;
}

void FakeCharacter::Stop()
{
    // Stop is logged but not queued, and it empties the queue, so isBusy() turns false.
    m_log->append(QStringLiteral("Stop"));
    m_queued = 0;
}

void FakeCharacter::request(const QString &entry)
{
    m_log->append(entry);
    ++m_queued;
}

FakeCharacters::FakeCharacters()
    : m_log(std::make_shared<QStringList>())
{
    // The character's name is ignored. Every fake shares one log, so log() interleaves all their
    // requests in order. The caller owns the character, and m_last is only a pointer to the newest
    // one.
    agent::AgentControl::setCharacterFactory([this](const QString &) {
        auto character = std::make_unique<FakeCharacter>(m_log);
        m_last = character.get();
        return character;
    });
}

FakeCharacters::~FakeCharacters()
{
    // An empty factory is installed to clear this one.
    agent::AgentControl::setCharacterFactory({});
}

ScriptedPopupMenu::ScriptedPopupMenu()
    : m_previous(ui::PopupMenu::install(this))
{ }

ScriptedPopupMenu::~ScriptedPopupMenu()
{
    ui::PopupMenu::install(m_previous);
    // Each leftover expectation is reported separately, with its pick.
    for (const QString &pick : m_picks) {
        ADD_FAILURE() << "An expected pop-up menu was not shown (pick \"" << pick.toStdString() << "\")";
    }
}

void ScriptedPopupMenu::expectMenu(const QString &pick)
{
    m_picks.push_back(pick);
}

QAction *ScriptedPopupMenu::popup(QMenu *menu)
{
    // Items are recorded before the script is checked, so shown() also holds menus that were not
    // expected.
    QStringList items;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            items << withoutAccelerator(action->text());
        }
    }
    m_shown.append(items);
    if (m_picks.empty()) {
        ADD_FAILURE() << "Unexpected pop-up menu: " << items.join(QStringLiteral(", ")).toStdString();
        return nullptr;
    }
    const QString pick = m_picks.front();
    m_picks.pop_front();
    // An empty pick is consumed and dismisses the menu.
    if (pick.isEmpty()) {
        return nullptr;
    }
    for (QAction *action : menu->actions()) {
        // The first action whose object name or plain text equals the pick wins. It is triggered
        // here and also returned to the caller.
        if (action->objectName() == pick || withoutAccelerator(action->text()) == pick) {
            if (!action->isEnabled()) {
                ADD_FAILURE() << "The pop-up menu item \"" << pick.toStdString() << "\" is disabled";
                return nullptr;
            }
            action->trigger();
            return action;
        }
    }
    ADD_FAILURE() << "The pop-up menu has no item \"" << pick.toStdString() << "\"; it has "
                  << items.join(QStringLiteral(", ")).toStdString();
    return nullptr;
}

ScriptedFileDialogs::ScriptedFileDialogs()
    : m_previous(ui::FileDialogs::install(this))
{ }

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    ui::FileDialogs::install(m_previous);
    // Leftover file and print expectations are reported together, in one failure with their
    // counts.
    if (!m_fileNames.empty() || !m_printers.empty()) {
        ADD_FAILURE() << "Expected dialogs were not shown: " << m_fileNames.size() << " file, " << m_printers.size()
                      << " print";
    }
}

void ScriptedFileDialogs::expectFileName(const QString &answer)
{
    m_fileNames.push_back(answer);
}

void ScriptedFileDialogs::expectPrinter(bool accept, const QString &printFile)
{
    PrinterChoice choice;
    choice.accept = accept;
    choice.printFile = printFile;
    m_printers.push_back(choice);
}

void ScriptedFileDialogs::expectPrinter(const PrinterChoice &choice)
{
    m_printers.push_back(choice);
}

QString ScriptedFileDialogs::saveFileName(QWidget *, const QString &caption, const QString &suggested, const QString &)
{
    // The filter is ignored. The suggested name is kept even when the dialog turns out to be
    // unexpected.
    m_suggested << suggested;
    return nextFileName(caption);
}

bool ScriptedFileDialogs::choosePrinter(QWidget *, QPrinter &printer, int pageCount)
{
    // Recorded before the script is checked, so shown() and printDialogPages() include unexpected
    // print dialogs too.
    m_shown << QStringLiteral("print dialog");
    m_printDialogPages << pageCount;
    if (m_printers.empty()) {
        ADD_FAILURE() << "Unexpected print dialog";
        return false;
    }
    const PrinterChoice choice = m_printers.front();
    m_printers.pop_front();
    if (!choice.accept) {
        return false;
    }
    // Only the choices that are set change the printer. For example, fromPage 2 and toPage 3
    // select pages 2 to 3, while fromPage 0 leaves all pages. The copy count is always applied, 1
    // by default.
    if (!choice.printer.isEmpty()) {
        printer.setPrinterName(choice.printer);
    }
    if (choice.layout) {
        printer.setPageLayout(*choice.layout);
    }
    if (choice.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(choice.fromPage, choice.toPage);
    }
    printer.setCopyCount(choice.copies);
    // A printFile redirects the print to a PDF at that path, in place of the chosen printer.
    if (!choice.printFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.printFile);
    }
    return true;
}

QString ScriptedFileDialogs::nextFileName(const QString &caption)
{
    m_shown << caption;
    if (m_fileNames.empty()) {
        ADD_FAILURE() << "Unexpected file dialog \"" << caption.toStdString() << "\"";
        return QString();
    }
    // An empty answer is consumed like any other and reads as a cancelled dialog.
    const QString answer = m_fileNames.front();
    m_fileNames.pop_front();
    return answer;
}

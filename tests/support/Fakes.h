// Recording fakes for the platform's seams: workstation clock, print sink, character, pop-up menus,
// file and print dialogs. Each installs itself for its lifetime and restores the real one after.
#pragma once

#include "platform/agent/Character.h"
#include "platform/clock/FixedClock.h"
#include "platform/clock/ScopedClock.h"
#include "platform/report/PrintSink.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/PopupMenu.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

// The text of a PDF, pages separated by form feeds (pdftotext, keeping the layout).
QString pdfText(const QByteArray &pdf);
QString pdfFileText(const QString &path);

// The workstation clock fixed at a time for the lifetime of the object.
class FixedWorkstationClock : public platform::FixedClock
{
public:
    explicit FixedWorkstationClock(const QDateTime &when = QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)))
        : platform::FixedClock(when)
        , m_installed(*this)
    { }

private:
    platform::ScopedClock m_installed;
};

// One job sent to the recording print sink.
struct PrintedJob
{
    QString name;
    report::PrintOptions options;
    int pages = 0;
    QPageLayout layout;
    QByteArray pdf;
    QString text() const { return pdfText(pdf); }
};

// Takes direct prints in place of the printer: each job is painted into an in-memory PDF.
class RecordingPrintSink : public report::PrintSink
{
public:
    RecordingPrintSink();
    ~RecordingPrintSink() override;

    using report::PrintSink::print;
    report::PrintResult print(const QString &jobName, const std::function<void(QPagedPaintDevice &device)> &paint,
                              const report::PrintOptions &options) override;
    // It stands for a printer: its jobs are "sent to the recording printer".
    bool hasPrinter() const override { return true; }
    const QList<PrintedJob> &jobs() const { return m_jobs; }

private:
    report::PrintSink *m_previous;
    QList<PrintedJob> m_jobs;
};

// The requests a fake character received, in order: "MoveTo 650,60", "Show", "Speak <text>",
// "Hide", "Stop".
class FakeCharacter : public agent::Character
{
public:
    explicit FakeCharacter(std::shared_ptr<QStringList> log);

    void MoveTo(int x, int y) override;
    void Show() override;
    void Speak(const QString &text) override;
    void Hide() override;
    void Stop() override;
    // Busy from the first request until playAll or Stop.
    bool isBusy() const override { return m_queued > 0; }
    bool isVisible() const override { return m_visible; }

    // Plays every queued request to its end.
    void playAll() { m_queued = 0; }
    // The user clicks the character.
    void click() const { clicked(); }

private:
    void request(const QString &entry);

    std::shared_ptr<QStringList> m_log;
    int m_queued = 0;
    bool m_visible = false;
};

// Makes every character loaded during its lifetime a FakeCharacter.
class FakeCharacters
{
public:
    FakeCharacters();
    ~FakeCharacters();
    FakeCharacters(const FakeCharacters &) = delete;
    FakeCharacters &operator=(const FakeCharacters &) = delete;

    // The requests of every fake character, in order.
    const QStringList &log() const { return *m_log; }
    void clearLog() { m_log->clear(); }
    // The character made last (owned by the control that loaded it); null when none was.
    FakeCharacter *last() const { return m_last; }

private:
    std::shared_ptr<QStringList> m_log;
    FakeCharacter *m_last = nullptr;
};

// Pop-up menus answered by a script: each expected menu picks an item (by its object name or its
// text without "&") or none. A menu shown without an expectation fails the test and picks none; an
// expectation left over fails it on destruction.
class ScriptedPopupMenu : public ui::PopupMenu
{
public:
    ScriptedPopupMenu();
    ~ScriptedPopupMenu() override;

    // pick empty: the user dismisses the menu.
    void expectMenu(const QString &pick);
    QAction *popup(QMenu *menu) override;
    // The items (texts without "&") of every menu shown, in order.
    const QList<QStringList> &shown() const { return m_shown; }

private:
    ui::PopupMenu *m_previous;
    std::deque<QString> m_picks;
    QList<QStringList> m_shown;
};

// An answer of the print dialog: Print or Cancel, and what was chosen before Print.
struct PrinterChoice
{
    bool accept = true;
    QString printFile; // "print to file": the PDF written
    QString printer; // a printer chosen by name; empty: the one the dialog opened on
    int fromPage = 0; // with toPage: "Pages from ... to ..."; 0: all pages
    int toPage = 0;
    int copies = 1;
    // Paper and orientation set in the dialog's printer properties.
    std::optional<QPageLayout> layout;
};

// File and print dialogs answered by a script. A save or open dialog answers the next queued file
// name (empty: cancelled); the print dialog answers the next queued choice, sending an accepted
// print to a PDF at printFile when one is given. Unexpected dialogs fail the test and are cancelled.
class ScriptedFileDialogs : public ui::FileDialogs
{
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;

    void expectFileName(const QString &answer);
    void expectPrinter(bool accept, const QString &printFile = QString());
    void expectPrinter(const PrinterChoice &choice);

    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter) override;
    bool choosePrinter(QWidget *parent, QPrinter &printer, int pageCount) override;
    // The page count each print dialog was opened with, in order.
    const QList<int> &printDialogPages() const { return m_printDialogPages; }

    // The captions of the dialogs shown ("print dialog" for the printer), in order.
    const QStringList &shown() const { return m_shown; }
    // The file each file dialog opened on (its suggested name), in order.
    const QStringList &suggested() const { return m_suggested; }

private:
    ui::FileDialogs *m_previous;
    QString nextFileName(const QString &caption);

    std::deque<QString> m_fileNames;
    std::deque<PrinterChoice> m_printers;
    QList<int> m_printDialogPages;
    QStringList m_shown;
    QStringList m_suggested;
};

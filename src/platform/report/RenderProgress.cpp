// The progress window of a long render or print.
#include "platform/report/RenderProgress.h"

#include "platform/db/OpenTransactions.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QProgressDialog>

namespace report {

// `allowed` and the title are only kept here; start decides whether a window is shown, and until
// then every step answers true.
RenderProgress::RenderProgress(bool allowed, const QString &title)
    : m_allowed(allowed)
    , m_title(title)
{ }

RenderProgress::~RenderProgress() = default;

void RenderProgress::start(int size, int threshold, const QString &label, int steps)
{
    // Any one of these keeps the window hidden: the report's setting, work below the threshold
    // (e.g. 1999 rows against RowThreshold 2000), an open transaction, or a non-widget
    // application. m_dialog then stays null.
    if (!m_allowed || size < threshold || db::anyTransactionOpen()
        || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        return;
    }
    m_dialog = std::make_unique<QProgressDialog>(label, QObject::tr("Cancel"), 0, steps);
    m_dialog->setWindowTitle(m_title);
    // Wide enough for the title bar to show the report's whole title, not only for the label.
    if (const int title = ui::captionWidth(*m_dialog); title > m_dialog->sizeHint().width()) {
        m_dialog->setMinimumWidth(title);
    }
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // A minimum duration of 0 shows the window at once. With autoClose and autoReset off, it stays
    // open and full after the last step instead of resetting.
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
    m_dialog->show();
    // Paints the window before the work starts, without handing clicks or keys to other windows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool RenderProgress::step(const QString &label)
{
    if (!m_dialog) {
        return true;
    }
    if (!label.isEmpty()) {
        m_dialog->setLabelText(label);
    }
    // m_value counts the steps taken; with 4 steps, the fourth call fills the bar.
    m_dialog->setValue(++m_value);
    return !m_dialog->wasCanceled();
}

void RenderProgress::stepOrStop(const QString &what, const QString &label)
{
    if (!step(label)) {
        // The exception leaves through the caller's work; the window closes when this object is
        // destroyed.
        throw ReportCancelled(QStringLiteral("%1 was cancelled.").arg(what));
    }
}

} // namespace report

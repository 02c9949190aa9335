// The progress window of a long render or print, with Cancel: shown only for large work, never
// while a transaction is open, and closed on every path.
#pragma once

#include <QString>
#include <memory>

class QProgressDialog;

namespace report {

class RenderProgress
{
public:
    // Work of at least this many rows or pages shows its progress.
    static constexpr int RowThreshold = 2000;
    static constexpr int PageThreshold = 25;

    // `allowed` is the report's own setting; the window also stays hidden while any
    // transaction is open and when there is no widget application.
    RenderProgress(bool allowed, const QString &title);
    ~RenderProgress();
    RenderProgress(const RenderProgress &) = delete;
    RenderProgress &operator=(const RenderProgress &) = delete;

    // Opens the window for `steps` steps when `size` reaches `threshold`; with no steps it shows
    // that work goes on, not how much is left.
    void start(int size, int threshold, const QString &label, int steps);
    // Advances one step; false when the user cancelled.
    bool step(const QString &label = {});
    // Advances one step; throws ReportCancelled naming `what` when the user cancelled.
    void stepOrStop(const QString &what, const QString &label = {});
    bool isShown() const { return m_dialog != nullptr; }

private:
    bool m_allowed;
    QString m_title;
    int m_value = 0;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace report

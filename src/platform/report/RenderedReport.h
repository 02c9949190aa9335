// A report rendered once: its body laid out in a text document cut into pages, painted page by
// page with a running header and page numbers on any paged device, and its group tree.
#pragma once

#include "platform/report/BodyRenderer.h"

#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace report {

// A group of the tree with the page its heading lies on (0-based).
struct PagedGroup
{
    QString label;
    int page = 0;
    std::vector<PagedGroup> children;
};

class RenderedReport
{
public:
    // Layout units per inch: pages are laid out and painted in these units.
    static constexpr double UnitsPerInch = 96.0;

    RenderedReport(const QString &title, const QString &hospitalName, const QPageLayout &page, const QString &html,
                   const std::vector<GroupNode> &groups, const QDateTime &printedOn);
    ~RenderedReport();
    RenderedReport(const RenderedReport &) = delete;
    RenderedReport &operator=(const RenderedReport &) = delete;

    int pageCount() const;
    // The paper in layout units (landscape already turned).
    QSizeF paperSize() const;
    const QPageLayout &pageLayout() const { return m_page; }
    const std::vector<PagedGroup> &groupTree() const { return m_groups; }
    QString plainText() const;
    const QTextDocument &document() const { return *m_document; }

    // Paints one page (0-based) with the painter's origin at the paper's top left corner and
    // one painter unit per layout unit.
    void paintPage(QPainter &painter, int page) const;
    // Paints every page on a printer or PDF writer; `pageDone` (when given) hears of each page
    // and stops the output by answering false.
    void printTo(QPagedPaintDevice &device, const std::function<bool(int page)> &pageDone = {}) const;
    // Writes the report to a PDF file; throws ReportError when the file cannot be written.
    void exportPdf(const QString &path) const;

private:
    QRectF bodyRect() const;
    std::vector<PagedGroup> placeGroups(const std::vector<GroupNode> &groups) const;

    QString m_title;
    QString m_hospitalName;
    QPageLayout m_page;
    QDateTime m_printedOn;
    std::unique_ptr<QTextDocument> m_document;
    std::vector<PagedGroup> m_groups;
};

} // namespace report

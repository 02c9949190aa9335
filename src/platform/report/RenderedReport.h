// A report read and cut into pages: its rows kept (in memory or a temporary file), its flow of
// bands and rows, and where each page starts. A page is painted only when it is shown, printed
// or exported, with the running header and "Page n of N".
#pragma once

#include "platform/report/BandPainter.h"
#include "platform/report/DatasetReader.h"
#include "platform/report/FlowBuilder.h"
#include "platform/report/PageFlow.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageRanges>
#include <QRectF>
#include <QString>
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
    static constexpr double UnitsPerInch = BandPainter::UnitsPerInch;

    RenderedReport(const QString &title, const QString &hospitalName, const QPageLayout &page,
                   const QDateTime &printedOn);
    ~RenderedReport();
    RenderedReport(const RenderedReport &) = delete;
    RenderedReport &operator=(const RenderedReport &) = delete;

    // Building: the rows read (kept as long as the report), the flow and its fonts, then paging.
    void keep(std::unique_ptr<DatasetResult> dataset);
    PageFlow &flow() { return m_flow; }
    BandPainter &painter() { return *m_painter; }
    // The body's width in layout units.
    double bodyWidth() const { return bodyRect().width(); }
    // Cuts the flow into pages and places the groups of the tree on theirs.
    void paginate(const std::vector<FlowGroup> &groups);

    int pageCount() const { return int(m_pages.size()); }
    // Whether rows outgrew memory and are kept in temporary files.
    bool keepsRowsInFiles() const;
    // The paper in layout units (landscape already turned).
    QSizeF paperSize() const;
    const QPageLayout &pageLayout() const { return m_page; }
    const std::vector<PagedGroup> &groupTree() const { return m_groups; }
    // The body's text, page by page: every cell of every band and row followed by a line break.
    QString plainText() const;
    QString pageText(int page) const;
    // The texts of the detail rows on a page, each row's cells in order.
    std::vector<QStringList> pageRows(int page) const;

    // Paints one page (0-based) with the painter's origin at the paper's top left corner and
    // one painter unit per layout unit.
    void paintPage(QPainter &painter, int page) const;
    // Paints the pages on a printer or PDF writer, in the report's own paper and orientation: every
    // page, or those of the device's page ranges (numbered from 1). `pageDone` (when given) hears of
    // each page and stops the output by throwing ReportCancelled, which a printer answers by dropping
    // the job.
    void printTo(QPagedPaintDevice &device, const std::function<void(int page)> &pageDone = {}) const;
    // Writes the report (or the pages asked for) to a PDF file; throws ReportError when the file
    // cannot be written. A cancelled export leaves no file.
    void exportPdf(const QString &path, const std::function<void(int page)> &pageDone = {},
                   const QPageRanges &pages = {}) const;

private:
    QRectF bodyRect() const;
    // Every piece of a page in order; rows come with their texts.
    void visitPage(int page,
                   const std::function<void(const PlacedPiece &, const FlowEntry &,
                                            const std::vector<QStringList> &rows)> &visit) const;

    QString m_title;
    QString m_hospitalName;
    QPageLayout m_page;
    QDateTime m_printedOn;
    std::vector<std::unique_ptr<DatasetResult>> m_datasets;
    // Measuring and painting keep caches, also while the report is only read.
    std::unique_ptr<BandPainter> m_painter;
    PageFlow m_flow;
    std::vector<PagePosition> m_pages;
    std::vector<PagedGroup> m_groups;
};

} // namespace report

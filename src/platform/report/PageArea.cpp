// Scrolling through a report's pages and painting those in view.
#include "platform/report/PageArea.h"

#include "platform/report/RenderedReport.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <climits>

namespace report {

namespace {

// A fitted page is never narrower than this, however narrow the view.
constexpr int NarrowestPage = 120;

} // namespace

PageArea::PageArea(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // paintEvent fills every rect it is given with the dark colour, so Qt need not clear the
    // viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::StrongFocus);
    // Every scroll, whether by bar, wheel, key or showPage, reports pageChanged, even one that
    // stays within a page.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PageArea::pageChanged);
}

void PageArea::setReport(const RenderedReport *report)
{
    // relayout sets the ranges from the new report before the scroll goes back to the first page;
    // without a report both ranges become empty.
    m_report = report;
    relayout();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void PageArea::setZoom(int level)
{
    // The page is read at the old scale so the same page comes back to the top after the zoom
    // changes; a level of zero or below means fit to width.
    const int page = currentPage();
    m_zoom = level > 0 ? level : FitWidth;
    relayout();
    showPage(page);
}

int PageArea::pageCount() const
{
    return m_report ? m_report->pageCount() : 0;
}

QSize PageArea::pageSize() const
{
    return m_report ? (m_report->paperSize() * m_scale).toSize() : QSize();
}

int PageArea::pageTop(int page) const
{
    // With pages 1000 pixels tall, page 2 starts at 12 + 2 × 1012 = 2036.
    return Gap + page * (pageSize().height() + Gap);
}

int PageArea::pageAt(int y) const
{
    if (pageCount() == 0) {
        return 0;
    }
    const int step = std::max(pageSize().height() + Gap, 1);
    // Half a gap is added so a position up to half a gap above a page's top counts as that page: y
    // = 2030 gives 2036 / 1012 = 2.
    return std::clamp((y + Gap / 2) / step, 0, pageCount() - 1);
}

int PageArea::currentPage() const
{
    return pageAt(verticalScrollBar()->value());
}

void PageArea::showPage(int page)
{
    if (pageCount() == 0) {
        return;
    }
    page = std::clamp(page, 0, pageCount() - 1);
    // Half a gap above the top leaves a sliver of gap showing and still maps back to this page
    // through pageAt.
    verticalScrollBar()->setValue(pageTop(page) - Gap / 2);
    // The last pages may not reach the top of the view; the scroll bar stops short of them.
    emit pageChanged();
}

void PageArea::relayout()
{
    if (!m_report) {
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    const double paperWidth = m_report->paperSize().width();
    if (m_zoom == FitWidth) {
        // A view 824 wide over paper 794 wide gives 800 / 794 ≈ 1.008.
        m_scale = std::max(viewport()->width() - 2 * Gap, NarrowestPage) / paperWidth;
    } else {
        // One layout unit (1/96 inch) to the pixel at 100 per cent.
        m_scale = m_zoom / 100.0;
    }
    const QSize page = pageSize();
    // Enough room below the last page for it to come to the top of the view.
    const qint64 height = qint64(pageCount()) * (page.height() + Gap) + Gap;
    // The height is in 64 bits so many tall pages cannot overflow int. With three pages of 1000
    // the height is 3048 and the range 2036, exactly pageTop(2).
    const qint64 range = std::max<qint64>(0, height - page.height() - Gap);
    verticalScrollBar()->setRange(0, int(std::min<qint64>(range, INT_MAX)));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(page.height() / 20, 10));
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * Gap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    viewport()->update();
}

void PageArea::resizeEvent(QResizeEvent *event)
{
    const int page = currentPage();
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    // Only fit-width changes the scale with the view's width, so only then is the page brought
    // back to the top; at a fixed zoom the scroll position stays.
    if (m_zoom == FitWidth) {
        showPage(page);
    }
}

void PageArea::scrollContentsBy(int dx, int dy)
{
    // Moving the pixels already painted leaves only the uncovered strip to paintEvent.
    viewport()->scroll(dx, dy);
}

void PageArea::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Home) {
            showPage(0);
            return;
        }
        if (event->key() == Qt::Key_End) {
            showPage(pageCount() - 1);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PageArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    // Cleared on every paint, so paintedPages lists only this paint's pages, and none without a
    // report.
    m_painted.clear();
    if (!m_report || pageCount() == 0) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSize page = pageSize();
    const int scrolledTop = verticalScrollBar()->value();
    // Pages are centred when narrower than the view, otherwise start one gap in, and shift left
    // with the horizontal scroll.
    const int left = std::max(Gap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const int first = pageAt(scrolledTop + event->rect().top());
    const int last = pageAt(scrolledTop + event->rect().bottom());
    for (int index = first; index <= last; ++index) {
        const QRect frame(left, pageTop(index) - scrolledTop, page.width(), page.height());
        // The frame is widened by the 3-pixel shadow so an exposed strip holding only shadow is
        // still repainted.
        if (!frame.adjusted(0, 0, 3, 3).intersects(event->rect())) {
            continue;
        }
        painter.fillRect(frame.translated(3, 3), palette().color(QPalette::Shadow));
        painter.save();
        painter.setClipRect(frame.intersected(event->rect()));
        painter.translate(frame.topLeft());
        painter.scale(m_scale, m_scale);
        m_report->paintPage(painter, index);
        painter.restore();
        m_painted.push_back(index);
    }
}

} // namespace report

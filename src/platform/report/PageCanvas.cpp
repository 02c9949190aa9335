// Painting the pages of a rendered report that lie in view.
#include "platform/report/PageCanvas.h"

#include "platform/report/RenderedReport.h"

#include <QPaintEvent>
#include <QPainter>

namespace report {

PageCanvas::PageCanvas(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills every exposed rect, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageCanvas::setReport(const RenderedReport *report)
{
    m_report = report;
    // Resizing to the size hint keeps the widget's height covering every page of the new report or
    // scale.
    resize(sizeHint());
    update();
}

void PageCanvas::setScale(double scale)
{
    m_scale = scale;
    resize(sizeHint());
    update();
}

QSize PageCanvas::pagePixels() const
{
    if (!m_report) {
        return {};
    }
    return (m_report->paperSize() * m_scale).toSize();
}

QSize PageCanvas::sizeHint() const
{
    if (!m_report) {
        return {Gap * 2, Gap * 2};
    }
    const QSize page = pagePixels();
    // Across, one gap each side of the page; down, a gap above each page and one after the last: 3
    // pages of 1000 give 3 × 1012 + 12 = 3048.
    return {page.width() + Gap * 2, m_report->pageCount() * (page.height() + Gap) + Gap};
}

int PageCanvas::pageTop(int page) const
{
    return Gap + page * (pagePixels().height() + Gap);
}

int PageCanvas::pageAt(int y) const
{
    if (!m_report || m_report->pageCount() == 0) {
        return 0;
    }
    const int step = pagePixels().height() + Gap;
    // Half a gap is taken off before dividing by the step of one page and one gap; the step is
    // kept at least 1 and the answer clamped to the pages there are.
    return std::clamp((y - Gap / 2) / std::max(step, 1), 0, m_report->pageCount() - 1);
}

void PageCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_report) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSize page = pagePixels();
    const int left = std::max(Gap, (width() - page.width()) / 2);
    const int first = pageAt(event->rect().top());
    const int last = pageAt(event->rect().bottom());
    for (int index = first; index <= last; ++index) {
        const QRect frame(left, pageTop(index), page.width(), page.height());
        if (!frame.intersects(event->rect())) {
            continue;
        }
        painter.fillRect(frame.translated(3, 3), palette().color(QPalette::Shadow));
        painter.save();
        // The clip keeps the page within its frame; the shadow was filled before, outside it.
        painter.setClipRect(frame);
        painter.translate(frame.topLeft());
        painter.scale(m_scale, m_scale);
        m_report->paintPage(painter, index);
        painter.restore();
    }
}

} // namespace report

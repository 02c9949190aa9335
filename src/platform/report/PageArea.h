// The pages of a report one under the other in a scrolling area, at a zoom that is either a
// percentage or the width of the view. Only the pages in view are painted, each when it comes
// into view, so any page of any report is shown at once.
#pragma once

#include <QAbstractScrollArea>
#include <vector>

namespace report {

class RenderedReport;

class PageArea : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Zoom level 1 fits the page width; any other level is a percentage.
    static constexpr int FitWidth = 1;
    // Space around and between pages, in screen pixels.
    static constexpr int Gap = 12;

    explicit PageArea(QWidget *parent = nullptr);

    void setReport(const RenderedReport *report);
    void setZoom(int level);
    // Screen pixels per layout unit.
    double scale() const { return m_scale; }
    // A page's size on screen and the top of a page (0-based) in the whole scrolled height.
    QSize pageSize() const;
    int pageTop(int page) const;
    int pageCount() const;
    // The page at the top of the view (0-based); 0 without pages.
    int currentPage() const;
    // Scrolls the page's top to the top of the view.
    void showPage(int page);
    // The pages painted by the last paint (0-based), for checking what is shown.
    const std::vector<int> &paintedPages() const { return m_painted; }

Q_SIGNALS:
    void pageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    int pageAt(int y) const;

    const RenderedReport *m_report = nullptr;
    int m_zoom = FitWidth;
    double m_scale = 1.0;
    std::vector<int> m_painted;
};

} // namespace report

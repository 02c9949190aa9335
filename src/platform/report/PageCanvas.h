// The pages of a rendered report, stacked one under the other at a zoom; only the pages in
// view are painted.
#pragma once

#include <QWidget>

namespace report {

class RenderedReport;

class PageCanvas : public QWidget
{
    Q_OBJECT

public:
    // Space around and between pages, in screen pixels.
    static constexpr int Gap = 12;

    explicit PageCanvas(QWidget *parent = nullptr);

    void setReport(const RenderedReport *report);
    // Screen pixels per layout unit.
    void setScale(double scale);
    double scale() const { return m_scale; }
    // The top of a page (0-based) and the page at a height, in the canvas' pixels.
    int pageTop(int page) const;
    int pageAt(int y) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize pagePixels() const;

    const RenderedReport *m_report = nullptr;
    double m_scale = 1.0;
};

} // namespace report

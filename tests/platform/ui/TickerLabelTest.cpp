// The ticker caption: typed through its whole text it is laid out and rendered once, shows each
// beginning where a label would (right-aligned here), and renders again only when its look changes;
// painting its parent's backdrop itself, it looks as it does drawn over the parent, wherever it stands.
#include "platform/ui/TickerLabel.h"

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The leftmost and rightmost columns the caption painted.
std::pair<int, int> paintedColumns(ui::TickerLabel &ticker)
{
    const QImage image = ticker.grab().toImage().scaled(ticker.size());
    int left = image.width();
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 120) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// A parent that paints all of itself, and differently at every point, so a backdrop painted in the
// wrong place shows.
class Ground : public QWidget
{
public:
    using QWidget::QWidget;

    void paintGround(QPainter &painter, const QRect &area)
    {
        QLinearGradient shade(0, 0, width(), height());
        shade.setColorAt(0, QColor(20, 200, 40));
        shade.setColorAt(1, QColor(40, 60, 230));
        painter.fillRect(area, shade);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        paintGround(painter, event->rect());
    }
};

} // namespace

TEST(TickerLabel, WithItsParentsBackdropItLooksAsOverTheParent)
{
    const QString whole = QStringLiteral("There are pending requests.");
    Ground over;
    Ground under;
    ui::TickerLabel *transparent = nullptr;
    ui::TickerLabel *opaque = nullptr;
    for (auto [ground, ticker] : {std::pair {&over, &transparent}, std::pair {&under, &opaque}}) {
        ground->resize(420, 60);
        *ticker = new ui::TickerLabel(ground);
        (*ticker)->setFont(QFont(QStringLiteral("Courier New"), 11));
        QPalette red = (*ticker)->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        (*ticker)->setPalette(red);
        (*ticker)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*ticker)->setWholeText(whole);
        (*ticker)->setGeometry(70, 21, 300, 17);
    }
    opaque->setBackdrop([&under](QPainter &painter, const QRect &area) { under.paintGround(painter, area); });
    EXPECT_TRUE(opaque->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(transparent->testAttribute(Qt::WA_OpaquePaintEvent));

    for (const qsizetype typed : {qsizetype(0), qsizetype(1), qsizetype(12), whole.size()}) {
        transparent->setText(whole.left(typed));
        opaque->setText(whole.left(typed));
        EXPECT_EQ(opaque->grab().toImage(), over.grab(transparent->geometry()).toImage()) << typed;
    }
    // Moved, it paints what lies beneath its new place.
    for (ui::TickerLabel *ticker : {transparent, opaque}) {
        ticker->move(40, 30);
    }
    EXPECT_EQ(opaque->grab().toImage(), over.grab(transparent->geometry()).toImage());
}

TEST(TickerLabel, TypesItsWholeTextFromOneRendering)
{
    const QString whole = QStringLiteral("There are pending requests.");
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: white;"));
    auto *ticker = new ui::TickerLabel(&window);
    ticker->setFont(QFont(QStringLiteral("Courier New"), 11));
    QPalette red = ticker->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ticker->setPalette(red);
    ticker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ticker->setWholeText(whole);
    ticker->setGeometry(0, 0, 320, 20);
    window.resize(320, 20);
    window.show();

    for (qsizetype typed = 0; typed <= whole.size(); ++typed) {
        ticker->setText(whole.left(typed));
        EXPECT_EQ(ticker->text(), whole.left(typed));
        if (typed == 5 || typed == whole.size()) {
            const auto [left, right] = paintedColumns(*ticker);
            const int width = QFontMetrics(ticker->font()).horizontalAdvance(whole.left(typed));
            EXPECT_NEAR(left, ticker->width() - width, 3) << typed;
            EXPECT_GE(right, ticker->width() - 8) << typed;
        }
    }
    EXPECT_EQ(ticker->renderCount(), 1) << "every beginning is drawn from the one rendering";

    ticker->setText(QString());
    EXPECT_EQ(paintedColumns(*ticker).second, -1) << "an empty caption paints nothing";
    ticker->setFont(QFont(QStringLiteral("Courier New"), 14));
    ticker->setText(whole.left(3));
    ticker->grab();
    EXPECT_EQ(ticker->renderCount(), 2) << "a new font renders again";
}

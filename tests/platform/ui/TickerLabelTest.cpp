// The ticker caption: typed through its whole text it is laid out and rendered once, shows each
// beginning where a label would (right-aligned here), and renders again only when its look changes.
#include "platform/ui/TickerLabel.h"

#include <QFontMetrics>
#include <QImage>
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

} // namespace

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

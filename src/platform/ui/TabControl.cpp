// The tabbed control over QTabWidget.
#include "platform/ui/TabControl.h"

#include <stdexcept>

namespace ui {

TabControl::TabControl(QWidget *parent)
    : QTabWidget(parent)
{
    // currentChanged gives only the new index, so m_current remembers the one before. It starts at
    // -1, so adding the first page (from -1 to 0) raises no Click. Removing the last page (to -1)
    // raises none either.
    connect(this, &QTabWidget::currentChanged, this, [this](int current) {
        const int previous = m_current;
        m_current = current;
        if (previous >= 0 && current >= 0 && previous != current) {
            emit Click(previous);
        }
    });
}

QWidget *TabControl::addTab(const QString &caption)
{
    auto *page = new QWidget;
    // count() is read before the page is added, so the suffix equals the tab's own number,
    // starting from 0.
    page->setObjectName(QStringLiteral("%1_page%2").arg(objectName()).arg(count()));
    QTabWidget::addTab(page, caption);
    return page;
}

void TabControl::setTab(int tab)
{
    // Only 0 to count()-1 is accepted.
    if (tab < 0 || tab >= count()) {
        throw std::out_of_range("Invalid tab number");
    }
    setCurrentIndex(tab);
}

} // namespace ui

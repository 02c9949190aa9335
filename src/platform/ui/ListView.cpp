// The list view over QTreeWidget: a flat list of items with keys, sub-items and small icons.
#include "platform/ui/ListView.h"

#include "platform/ui/ListMinimum.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QStyle>
#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int IconKeyRole = Qt::UserRole + 1;
constexpr int DefaultColumnTwips = 1440;

} // namespace

QSize ListView::minimumSizeHint() const
{
    const int titles = header()->isHidden() ? 0 : header()->sizeHint().height();
    return listMinimumSize(*this, titles, fontMetrics().height() + 4);
}

ListView::ListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setIconSize(QSize(16, 16));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(0);
    setColumnCount(0);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *clicked) {
        emit ItemClick(clicked);
        emit Click();
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void ListView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (enter && plain && currentItem() && isSignalConnected(QMetaMethod::fromSignal(&ListView::DblClick))) {
        event->accept();
        emit DblClick();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ListView::clearColumnHeaders()
{
    setColumnCount(0);
    setHeaderLabels({});
    m_setTwips.clear();
    m_fit.clear();
    m_fit.setColumnCount(0);
}

int ListView::addColumnHeader(const QString &title, int widthTwips)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, title);
    m_setTwips.push_back(widthTwips < 0 ? DefaultColumnTwips : widthTwips);
    m_fit.setColumnCount(column + 1);
    for (int row = 0; row < topLevelItemCount(); ++row) {
        m_fit.fit(column, topLevelItem(row)->text(column));
    }
    applyColumnWidth(column);
    return column + 1;
}

int ListView::columnWidthTwips(int column) const
{
    if (column < 0 || column >= int(m_setTwips.size())) {
        return 0;
    }
    return isColumnHidden(column) ? 0 : twipsAsSet(m_setTwips[column], columnWidth(column));
}

void ListView::applyColumnWidth(int column)
{
    const int pixels = toPixels(m_setTwips[column]);
    setColumnHidden(column, pixels == 0);
    if (pixels > 0) {
        const int title = header()->fontMetrics().horizontalAdvance(headerItem()->text(column))
            + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 4;
        setColumnWidth(column, std::max({pixels, title, m_fit.width(column)}));
    }
}

void ListView::fitText(QTreeWidgetItem *item, int column)
{
    const int icon = item->icon(column).isNull() ? 0 : iconSize().width() + 4;
    if (m_fit.fit(column, item->text(column), icon) && !isColumnHidden(column)
        && m_fit.width(column) > columnWidth(column)) {
        applyColumnWidth(column);
    }
}

void ListView::setSmallIcon(const QString &key, const QPixmap &picture)
{
    m_smallIcons.insert(key, picture);
}

QPixmap ListView::smallIcon(const QString &key) const
{
    return m_smallIcons.value(key);
}

QTreeWidgetItem *ListView::addItem(const QString &key, const QString &text, const QString &smallIconKey)
{
    if (!key.isEmpty() && item(key)) {
        throw std::invalid_argument("Key is not unique in collection");
    }
    auto *added = new QTreeWidgetItem(this);
    added->setText(0, text);
    added->setData(0, KeyRole, key);
    if (!smallIconKey.isEmpty()) {
        setSmallIconKey(added, smallIconKey);
    }
    fitText(added, 0);
    return added;
}

void ListView::setSmallIconKey(QTreeWidgetItem *item, const QString &smallIconKey)
{
    item->setData(0, IconKeyRole, smallIconKey);
    item->setIcon(0, smallIconKey.isEmpty() ? QIcon() : QIcon(m_smallIcons.value(smallIconKey)));
    fitText(item, 0);
}

void ListView::clearItems()
{
    clear();
    for (const int column : m_fit.clear()) {
        applyColumnWidth(column);
    }
}

QTreeWidgetItem *ListView::item(int index) const
{
    return index >= 1 && index <= itemCount() ? topLevelItem(index - 1) : nullptr;
}

QTreeWidgetItem *ListView::item(const QString &key) const
{
    for (int i = 0; i < itemCount(); ++i) {
        if (topLevelItem(i)->data(0, KeyRole).toString() == key) {
            return topLevelItem(i);
        }
    }
    return nullptr;
}

QString ListView::key(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString ListView::smallIconKey(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, IconKeyRole).toString() : QString();
}

QString ListView::subItem(const QTreeWidgetItem *item, int index) const
{
    return item ? item->text(index) : QString();
}

void ListView::setSubItem(QTreeWidgetItem *item, int index, const QString &text)
{
    if (index < 1 || index >= columnCount()) {
        throw std::out_of_range("Invalid sub-item index");
    }
    item->setText(index, text);
    fitText(item, index);
}

void ListView::setSelectedItem(QTreeWidgetItem *item)
{
    setCurrentItem(item);
}

} // namespace ui

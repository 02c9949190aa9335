// The list view over QTreeWidget: a flat list of items with keys, sub-items and small icons.
#include "platform/ui/ListView.h"

#include "platform/ui/ListMinimum.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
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

void ListView::clearColumnHeaders()
{
    setColumnCount(0);
    setHeaderLabels({});
}

int ListView::addColumnHeader(const QString &title, int widthTwips)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, title);
    const int pixels = toPixels(widthTwips < 0 ? DefaultColumnTwips : widthTwips);
    setColumnHidden(column, pixels == 0);
    if (pixels > 0) {
        setColumnWidth(column, pixels);
    }
    return column + 1;
}

int ListView::columnWidthTwips(int column) const
{
    return isColumnHidden(column) ? 0 : toTwips(columnWidth(column));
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
    return added;
}

void ListView::setSmallIconKey(QTreeWidgetItem *item, const QString &smallIconKey)
{
    item->setData(0, IconKeyRole, smallIconKey);
    item->setIcon(0, smallIconKey.isEmpty() ? QIcon() : QIcon(m_smallIcons.value(smallIconKey)));
}

void ListView::clearItems()
{
    clear();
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
}

void ListView::setSelectedItem(QTreeWidgetItem *item)
{
    setCurrentItem(item);
}

} // namespace ui

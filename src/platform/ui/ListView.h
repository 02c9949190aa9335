// The list view in report layout: column headers, items with keys, sub-items and small icons.
#pragma once

#include "platform/ui/ColumnFit.h"

#include <QHash>
#include <QPixmap>
#include <QTreeWidget>

namespace ui {

// Items are counted from 1. An item's text is its first column; sub-item i stands in column i. Each
// item may carry a unique key and a small icon named by its key in the list's image list.
class ListView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ListView(QWidget *parent = nullptr);

    // Columns: the first is the item text. A width of -1 keeps the list's default width; 0 hides. A
    // shown column widens to its longest text (up to ColumnFit's cap) and to its title, so neither is
    // cut; columnWidthTwips reads the width set while the column shows that.
    void clearColumnHeaders();
    int addColumnHeader(const QString &title, int widthTwips = -1);
    int columnWidthTwips(int column) const;

    // The image list of small icons, by key.
    void setSmallIcon(const QString &key, const QPixmap &picture);
    QPixmap smallIcon(const QString &key) const;

    // Adds an item at the end; a key already in use throws std::invalid_argument.
    QTreeWidgetItem *addItem(const QString &key, const QString &text, const QString &smallIconKey = QString());
    void clearItems();
    int itemCount() const { return topLevelItemCount(); }
    // The item by number (from 1) or by key; null when there is none.
    QTreeWidgetItem *item(int index) const;
    QTreeWidgetItem *item(const QString &key) const;
    QString key(const QTreeWidgetItem *item) const;
    QString smallIconKey(const QTreeWidgetItem *item) const;
    void setSmallIconKey(QTreeWidgetItem *item, const QString &smallIconKey);

    QString subItem(const QTreeWidgetItem *item, int index) const;
    void setSubItem(QTreeWidgetItem *item, int index, const QString &text);

    QTreeWidgetItem *selectedItem() const { return currentItem(); }
    void setSelectedItem(QTreeWidgetItem *item);

    // The titles, a few items and the first columns (ListMinimum.h).
    QSize minimumSizeHint() const override;

signals:
    void Click();
    void DblClick();
    // An item was clicked.
    void ItemClick(QTreeWidgetItem *item);

protected:
    // Enter on the selected item does what a double-click on it does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitText(QTreeWidgetItem *item, int column);
    void applyColumnWidth(int column);

    QHash<QString, QPixmap> m_smallIcons;
    std::vector<int> m_setTwips; // each column's width as set
    ColumnFit m_fit {*this};
};

} // namespace ui

// The tabbed control: pages with captions, the current tab by number.
#pragma once

#include <QTabWidget>

namespace ui {

// Tabs are numbered from 0. Captions may carry "&" before their access key.
class TabControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabControl(QWidget *parent = nullptr);

    // Adds a tab with an empty page and returns the page, for the tab's controls.
    QWidget *addTab(const QString &caption);

    // The current tab; setting it raises Click.
    int Tab() const { return currentIndex(); }
    void setTab(int tab);

signals:
    // The current tab changed, by the user or by code; previousTab is the tab left.
    void Click(int previousTab);

private:
    int m_current = -1;
};

} // namespace ui

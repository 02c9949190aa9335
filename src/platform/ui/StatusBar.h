// The status bar: numbered text panels, and date and time panels that follow the workstation clock.
#pragma once

#include <QStatusBar>
#include <QTimer>
#include <vector>

class QLabel;

namespace ui {

class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    // Panel styles, numbered as the control numbers them.
    enum PanelStyle { TextPanel = 0, TimePanel = 5, DatePanel = 6 };

    explicit StatusBar(QWidget *parent = nullptr);

    // Adds a panel at the right end and returns its number; panels are numbered from 1. A date
    // panel shows the short date, a time panel "h:mm AM", both read from the workstation clock.
    int addPanel(PanelStyle style = TextPanel, int widthTwips = 1440);
    int panelCount() const { return int(m_panels.size()); }
    QLabel *panel(int index) const;
    PanelStyle panelStyle(int index) const;

    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    bool panelVisible(int index) const;
    void setPanelVisible(int index, bool visible);

    // Reads the clock into the date and time panels; a timer does so each time the minute turns.
    void refresh();

private:
    void checkIndex(int index) const;

    struct Panel
    {
        QLabel *label;
        PanelStyle style;
    };
    std::vector<Panel> m_panels;
    QTimer m_timer;
};

} // namespace ui

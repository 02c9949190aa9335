// Status bar panels; the date and time panels refresh themselves from the workstation clock.
#include "platform/ui/StatusBar.h"

#include "platform/clock/Clock.h"
#include "platform/ui/Twips.h"
#include "platform/value/Format.h"

#include <QLabel>
#include <algorithm>
#include <stdexcept>

namespace ui {

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_timer(this)
{
    setSizeGripEnabled(false);
    // The panels show minutes: the timer wakes when the minute turns, not every second, and fires
    // precisely so that it does not come early and leave the old minute standing.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StatusBar::refresh);
}

int StatusBar::addPanel(PanelStyle style, int widthTwips)
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("Panel%1").arg(m_panels.size() + 1));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(toPixels(widthTwips));
    // The first panel takes the room the others leave.
    addWidget(label, m_panels.empty() ? 1 : 0);
    m_panels.push_back({label, style});
    if (style != TextPanel) {
        refresh();
    }
    return int(m_panels.size());
}

QLabel *StatusBar::panel(int index) const
{
    checkIndex(index);
    return m_panels[index - 1].label;
}

StatusBar::PanelStyle StatusBar::panelStyle(int index) const
{
    checkIndex(index);
    return m_panels[index - 1].style;
}

QString StatusBar::panelText(int index) const
{
    return panel(index)->text();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    panel(index)->setText(text);
}

bool StatusBar::panelVisible(int index) const
{
    return !panel(index)->isHidden();
}

void StatusBar::setPanelVisible(int index, bool visible)
{
    panel(index)->setVisible(visible);
}

void StatusBar::refresh()
{
    const QDateTime now = platform::now();
    for (const Panel &panel : m_panels) {
        if (panel.style == DatePanel) {
            panel.label->setText(format::shortDate(now.date()));
        } else if (panel.style == TimePanel) {
            panel.label->setText(now.time().toString(QStringLiteral("h:mm AP")));
        }
    }
    const bool clockShown
        = std::any_of(m_panels.begin(), m_panels.end(), [](const Panel &panel) { return panel.style != TextPanel; });
    if (clockShown) {
        // A little past the turn of the minute, so the new minute is the one read.
        const int intoMinute = now.time().second() * 1000 + now.time().msec();
        m_timer.start(60000 - intoMinute + 20);
    }
}

void StatusBar::checkIndex(int index) const
{
    if (index < 1 || index > panelCount()) {
        throw std::out_of_range("Invalid panel number");
    }
}

} // namespace ui

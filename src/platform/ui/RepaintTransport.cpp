// Repaints sent to the X server as requests, and repaints sent together.
#include "platform/ui/RepaintTransport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QtGlobal>

namespace ui {

void sendRepaintsAsRequests()
{
    // Read by Qt's X11 platform when it connects; other platforms ignore it.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

// A widget's repaint marks its area and asks its window, at once, to paint what is marked and flush
// it. Held here, the requests leave the marks in place, and the one request sent at the end paints
// every marked area before the single flush.
RepaintTogether::RepaintTogether(QWidget *widget)
    : m_window(widget ? widget->window() : nullptr)
{
    if (m_window) {
        m_window->installEventFilter(this);
    }
}

RepaintTogether::~RepaintTogether()
{
    if (!m_window) {
        return;
    }
    m_window->removeEventFilter(this);
    if (m_held) {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(m_window, &request);
    }
}

bool RepaintTogether::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::UpdateRequest) {
        m_held = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui

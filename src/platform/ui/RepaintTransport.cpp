// Repaints sent to the X server as requests.
#include "platform/ui/RepaintTransport.h"

#include <QByteArray>
#include <QtGlobal>

namespace ui {

void sendRepaintsAsRequests()
{
    // Read by Qt's X11 platform when it connects; other platforms ignore it.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

} // namespace ui

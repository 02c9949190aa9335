// The production modal show.
#include "platform/ui/EventLoopModalRunner.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QEventLoop>

namespace ui {

void EventLoopModalRunner::run(Form &form)
{
    form.beginModalSession();
    if (!form.isModalSession()) {
        return; // it unloaded itself while loading
    }
    QEventLoop loop;
    form.setModalLoop(&loop);
    // A wait cursor of the calling handler must not cover the window that now waits for the user.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    form.show();
    form.raise();
    form.activateWindow();
    if (form.isModalSession()) {
        loop.exec(QEventLoop::DialogExec);
    }
    QApplication::restoreOverrideCursor();
    form.setModalLoop(nullptr);
}

} // namespace ui

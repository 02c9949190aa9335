// Dispatch of modal shows to the installed runner.
#include "platform/ui/ModalRunner.h"

#include "platform/ui/EventLoopModalRunner.h"
#include "platform/ui/Form.h"
#include "platform/ui/PlatformChecks.h"

#include <QEventLoop>

namespace ui {

ModalRunner &ModalRunner::production()
{
    static EventLoopModalRunner production;
    return production;
}

void showModal(Form &form)
{
    // An already open modeless window is raised and the call returns at once, before the
    // transaction check.
    if (form.bringForwardIfOpen()) {
        return;
    }
    // The refusal names the window by its class name.
    ensureNoTransaction(QStringLiteral("The window %1").arg(QString::fromLatin1(form.metaObject()->className())));
    ModalRunner::current().run(form);
}

void runUntilUnloaded(Form &form)
{
    // A window that is not loaded returns at once; otherwise the loop would wait for an unloaded
    // signal that may never come.
    if (!form.isLoaded()) {
        return;
    }
    QEventLoop life;
    QObject::connect(&form, &Form::unloaded, &life, &QEventLoop::quit);
    // A nested loop that keeps handling events until the form's unloaded signal quits it.
    life.exec();
}

} // namespace ui

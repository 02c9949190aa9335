// The table of windows the main window opens; the application core's own windows are filled in here.
#include "app/MainMenuTargets.h"

#include "core/frmUserRights.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

namespace {

MainMenuTargets coreWindows()
{
    MainMenuTargets targets;
    targets.frmUserRights = [] {
        ui::showModal(ui::DefaultInstance<frmUserRights>());
    };
    return targets;
}

} // namespace

MainMenuTargets &MainMenuTargets::program()
{
    static MainMenuTargets targets = coreWindows();
    return targets;
}

QString MainMenuTargets::notAvailableText()
{
    return QStringLiteral("This function is not available yet.");
}

void MainMenuTargets::notAvailable()
{
    ui::message(notAvailableText(), ui::Buttons::OK, ui::Icon::Information);
}

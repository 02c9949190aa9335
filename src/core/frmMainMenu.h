// The program's main window: its caption and the exit menu for now.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

#include <QAction>
#include <QMenu>

class frmMainMenu : public ui::Form
{
    Q_OBJECT

public:
    frmMainMenu();

    ui::Control<QMenu> mnuExit {this, "mnuExit"};
    ui::Control<QAction> mnuLogOff {this, "mnuLogOff"};
    ui::Control<QAction> mnuExitTalaga {this, "mnuExitTalaga"};

    // "Change Active &User": log-off and a new sign-in.
    void mnuLogOff_Click();
    // "Quit Application": unloads the main window at once; the program then ends.
    void mnuExitTalaga_Click();

protected:
    void setupUi(QWidget *content) override;
};

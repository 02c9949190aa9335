// The side-bar's dispatch: what each item runs once its right is granted, keyed by the item's action.
// The items reach the main window only through SideBarHost, which the window implements.
#pragma once

#include "app/SideBar.h"

#include <functional>

class MainMenuBar;
class QWidget;
class ReportsMenu;

// What the side-bar's items reach of the main window.
class SideBarHost
{
public:
    virtual ~SideBarHost() = default;
    // Runs an action with side-bar button `index` disabled until it returns.
    virtual void withSubMenuDisabled(int index, const std::function<void()> &action) = 0;
    // Shows the cash/charge panel and disables the group pane.
    virtual void showCashChargePanel() = 0;
    // The window whose pointer shows the hourglass.
    virtual QWidget *pointerWindow() = 0;
    virtual ReportsMenu &reports() = 0;
    // The menu bar: its report sub-menus pop up, its quit and log-off handlers run.
    virtual MainMenuBar &menuBar() = 0;
};

class SideBarDispatch
{
public:
    // Runs the action of the item with button `index`; its right has been granted.
    static void run(SideBarAction action, int index, SideBarHost &window);
};

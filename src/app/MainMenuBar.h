// The main window's menu bar: its menus and items under their control names and captions, each item
// checked against its right before it runs.
#pragma once

class QMainWindow;
class frmMainMenu;

class MainMenuBar
{
public:
    // Builds the menu bar of the window's frame and wires every item to its handler.
    static void build(frmMainMenu &window, QMainWindow *shell);
};

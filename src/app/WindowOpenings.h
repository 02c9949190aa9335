// The windows the main window's side-bar and menu bar both open, each through the rights gate (the
// targets table's open with the window's class name), and the gates the Parts put before some of them:
// the operator's for the exam catalogue, the settings password for the user rights, the department
// password for two maintenance items.
#pragma once

#include "app/MainMenuTargets.h"

class WindowOpenings
{
public:
    // A window of the targets table, by its class name, shown as it is.
    static bool open(const char *window, std::function<void()> MainMenuTargets::*target);
    static void openRequestMaster();
    static void openResultMaster(const QString &formMode);
    static void openListPatient(bool enableSearchKind);
    // Build File: the operator's administration department and Build File right, else "Access Denied!".
    static void openBuildFile();
    // The out-patient charge entry: a registered visit is chosen and, when its account allows it, the
    // out-patient request window opens for it.
    static void OpenOPDChargeEntry();
    // The operator's own password, then the user rights window.
    static void ShowUserSettings();
    // The department password, then the window; "invalid Password." when it is refused.
    static void departmentPasswordGate(const char *window, std::function<void()> MainMenuTargets::*target);
};

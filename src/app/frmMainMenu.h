// The program's main window: the group pane with its side-bar, the work area with the cash/charge panel,
// and the status bar. Its other parts are its bases: the menu bar with the items' handlers (MainMenuBar)
// and the alerts with their polls and the character (MainWindowAlerts); the side-bar's items run through
// SideBarDispatch, and the windows both the side-bar and the menu bar open through WindowOpenings.
#pragma once

#include "app/MainMenuBar.h"
#include "app/MainWindowAlerts.h"
#include "app/ReportsMenu.h"
#include "app/SideBarDispatch.h"
#include "app/WindowOpenings.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <memory>

class frmMainMenu
    : public ui::Form
    , public MainMenuBar
    , public MainWindowAlerts
    , private SideBarHost
{
    Q_OBJECT

public:
    frmMainMenu();
    ~frmMainMenu() override;

    // Group pane and side-bar.
    ui::Control<QFrame> picMainMenu {this, "picMainMenu"};
    std::unique_ptr<ui::ControlArray<QPushButton>> cmdMainMenu;
    std::unique_ptr<ui::ControlArray<ui::FlatButton>> fltSubMenu;
    std::unique_ptr<ui::ControlArray<QLabel>> lblSubMenus;

    // Work area and cash/charge panel (the alerts are MainWindowAlerts's).
    ui::Control<QWidget> Picture1 {this, "Picture1"};
    ui::Control<QFrame> Frame2 {this, "Frame2"};
    ui::Control<QFrame> Shape1 {this, "Shape1"};
    ui::Control<ui::FlatButton> btnCashEntry {this, "btnCashEntry"};
    ui::Control<ui::FlatButton> btnChargeEntry {this, "btnChargeEntry"};
    ui::Control<ui::FlatButton> FlatBttn5 {this, "FlatBttn5"};
    ui::Control<ui::StatusBar> StatusBar1 {this, "StatusBar1"};

    // Group pane and side-bar.
    void cmdMainMenu_Click(int index);
    void fltSubMenu_Click(int index);
    void fltSubMenu_MouseMove(int index, int button, int shift, int x, int y);
    // Runs side-bar item `index` of the current group after its rights check.
    void RunSubMenu(int index);
    // The out-patient charge entry: a registered visit is chosen and, when its account allows it,
    // the out-patient request window opens for it.
    void OpenOPDChargeEntry() { WindowOpenings::OpenOPDChargeEntry(); }
    // The operator's password, then the user rights window. Kept as a named routine of the window;
    // nothing in this program calls it (the side bar runs WindowOpenings::ShowUserSettings itself).
    void ShowUserSettings() { WindowOpenings::ShowUserSettings(); }

    // Cash/charge panel.
    void btnCashEntry_Click();
    void btnChargeEntry_Click();
    void FlatBttn5_Click();

    // The selected group, its first icon and the greeting decided at load. Kept as named members of
    // the window; nothing in this program reads them.
    int CurrentGroup() const { return m_currentGroup; }
    int IconBase() const { return m_iconBase; }
    QString GreetingText() const { return m_greetingText; }

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGroupPane(QWidget *central);
    void buildWorkArea(QWidget *central);
    void layoutPanes();

    void BuildGroupButtons();
    void CreateGroupButtons(const QStringList &captions);
    void StackGroupButtons(int group);
    void BuildSubMenu();
    void LayoutSubMenu(const QStringList &captions);
    void SetSubMenuToolTips(const QStringList &toolTips);
    void CheckBirthday();

    void reportAndContinue(const std::function<void()> &step);
    void closeCashChargePanel();

    // What the side-bar's items reach of the window.
    void withSubMenuDisabled(int index, const std::function<void()> &action) override;
    void showCashChargePanel() override;
    QWidget *pointerWindow() override { return this; }
    ReportsMenu &reports() override { return m_reports; }
    MainMenuBar &menuBar() override { return *this; }

    int m_currentGroup = 0;
    int m_iconBase = 1;
    QString m_greetingText;
    ReportsMenu m_reports;
};

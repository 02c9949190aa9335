// User rights administration: find an employee, mark the access items the employee holds, save.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

class frmUserRights : public ui::Form
{
    Q_OBJECT

public:
    frmUserRights();

    ui::Control<QLabel> Label1 {this, "Label1"};
    ui::Control<QGroupBox> Frame1 {this, "Frame1"};
    ui::Control<ui::TextBox> txtEmployeeID {this, "txtEmployeeID"};
    ui::Control<QPushButton> cmdSearch {this, "cmdSearch"};
    ui::Control<ui::TextBox> txtEmployee {this, "txtEmployee"};
    ui::Control<QGroupBox> fmeUsers {this, "fmeUsers"};
    ui::Control<ui::FlexGrid> grdUsers {this, "grdUsers"};
    ui::Control<QGroupBox> Frame2 {this, "Frame2"};
    ui::Control<QListWidget> lstRights {this, "lstRights"};
    ui::Control<QCheckBox> chkSelectAll {this, "chkSelectAll"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    // The ids of the marked access items, in list order.
    QStringList markedRights();

    void cmdSearch_Click();
    void txtEmployeeID_KeyPress(int &keyAscii);
    void txtEmployeeID_KeyDown(int &keyCode, int shift);
    void grdUsers_DblClick();
    void grdUsers_KeyPress(int &keyAscii);
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_KeyDown(int &keyCode, int shift) override;

private:
    void LoadAccessItems();
    void SearchUsers();
    void SetUsersGridHeader();
    void LoadSavedRights();
    // Typing in the code box after a pick starts a new search: the pick and its marks are dropped.
    void employeeCodeEdited();
    void setAllMarks(bool marked);
    void showProgramSettings();

    // The employee picked from the list, as the grid shows the code; empty until a pick.
    QString m_pickedCode;
};

// Maintenance of the access items that user rights are made of: code, description and status.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// setupUi creates each control below, binds it to its member and connects its signal to the
// matching public handler; Form_Load then fills the grid and locks editing.
class frmProgSettings : public ui::Form
{
    Q_OBJECT

public:
    ui::Control<QLabel> Label1 {this, "Label1"};
    ui::Control<ui::FlexGrid> grdAccess {this, "grdAccess"};
    ui::Control<ui::TextBox> txtSearchText {this, "txtSearchText"};
    ui::Control<QPushButton> cmdSearch {this, "cmdSearch"};
    // Holds Code, Description and Status; Form_Load turns it off, and Add or Edit turns it on.
    ui::Control<QGroupBox> fmeProperties {this, "fmeProperties"};
    // Read-only; Save sends its text, which is "(NEW)" for an item being added.
    ui::Control<ui::TextBox> txtCode {this, "txtCode"};
    ui::Control<ui::TextBox> txtDescription {this, "txtDescription"};
    ui::Control<QCheckBox> chkStatus {this, "chkStatus"};
    ui::Control<QPushButton> cmdAdd {this, "cmdAdd"};
    ui::Control<QPushButton> cmdEdit {this, "cmdEdit"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    // Every handler is connected in setupUi; Enter in the search box or in the grid acts like
    // cmdSearch or a click.
    void cmdSearch_Click();
    void txtSearchText_KeyPress(int &keyAscii);
    void grdAccess_Click();
    void grdAccess_KeyPress(int &keyAscii);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    // SearchAccessItems redraws the grid through SetAccessGridHeader; setEditing swaps Add and
    // Edit against Save.
    void ClearFields();
    void SearchAccessItems();
    void SetAccessGridHeader();
    void setEditing(bool editing);
};

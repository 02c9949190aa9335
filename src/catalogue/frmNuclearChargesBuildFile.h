// The package maintenance window: lists the department's package headers, shows one, adds and edits
// them (code, description, active flag); it deletes nothing and keeps no package items.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class PackageHeaders;

class frmNuclearChargesBuildFile : public ui::Form
{
    Q_OBJECT

public:
    frmNuclearChargesBuildFile();

    ui::Control<ui::FlexGrid> Grid1 {this, "Grid1"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<QGroupBox> frameBussClass {this, "frameBussClass"};
    ui::Control<ui::TextBox> txtPackageID {this, "txtPackageID"};
    ui::Control<ui::TextBox> txtPackage {this, "txtPackage"};
    ui::Control<QCheckBox> chkActive {this, "chkActive"};
    ui::Control<QPushButton> cmdAdd {this, "cmdAdd"};
    ui::Control<QPushButton> cmdEdit {this, "cmdEdit"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdCancel {this, "cmdCancel"};
    ui::Control<QPushButton> cmdExit {this, "cmdExit"};
    ui::Control<QPushButton> cmdRefresh {this, "cmdRefresh"};
    ui::Control<QPushButton> cmdDetails {this, "cmdDetails"};
    ui::Control<QLabel> lblMode {this, "lblMode"};
    ui::Control<QLabel> lblRecordNum {this, "lblRecordNum"};

    // Fills the list; with no package at all it says so and disables Edit.
    void LoadPackageList();
    // Shows the package of the list's current row in the fields.
    void ShowPackageDetails();

    void Grid1_Click();
    void txtPackageID_GotFocus();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PackageHeaders headers() const;
    // Back to viewing after Save or Cancel: the list reloaded, the fields locked, the search box empty.
    void returnToViewing();
    // Makes a row current and selects it across every column.
    void selectRow(int row);

    // Set at load; the first list load selects row 1 and clears it.
    bool m_firstLoad = false;
};

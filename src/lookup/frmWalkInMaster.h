// Walk-in master file window: lists the walk-in (cash) patients and corrects their registration data.
#pragma once

#include "lookup/WalkInPatient.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>
#include <QToolButton>

class frmWalkInMaster : public ui::Form
{
    Q_OBJECT

public:
    frmWalkInMaster();

    ui::Control<ui::TabControl> ssWalkIn {this, "ssWalkIn"};
    // Tab 0: the search.
    ui::Control<ui::ComboBox> cmbSearchBy {this, "cmbSearchBy"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> cmdEdit {this, "cmdEdit"};
    ui::Control<QPushButton> cmdAdd {this, "cmdAdd"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};
    // Tab 1: the patient being edited.
    ui::Control<ui::TextBox> txtHospNum {this, "txtHospNum"};
    ui::Control<ui::TextBox> txtLastName {this, "txtLastName"};
    ui::Control<ui::TextBox> txtFirstName {this, "txtFirstName"};
    ui::Control<ui::TextBox> txtMiddleName {this, "txtMiddleName"};
    ui::Control<ui::DatePicker> dtpBirthDate {this, "dtpBirthDate"};
    ui::Control<ui::TextBox> txtAge {this, "txtAge"};
    ui::Control<ui::ComboBox> cmbSex {this, "cmbSex"};
    ui::Control<ui::ComboBox> cmbCivil {this, "cmbCivil"};
    ui::Control<ui::TextBox> txtAddress1 {this, "txtAddress1"};
    ui::Control<ui::TextBox> txtAddress2 {this, "txtAddress2"};
    ui::Control<ui::TextBox> txtZipCode {this, "txtZipCode"};
    ui::Control<QToolButton> cmdZipCode {this, "cmdZipCode"};
    ui::Control<ui::TextBox> txtAddress3 {this, "txtAddress3"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};

    // Clears the list and gives it its titles and column widths.
    void FormatWalkInGrid();
    // Lists the walk-in patients the search text finds; a search that finds nobody leaves the list as it was.
    void LoadWalkInList();
    // Runs the catalog lookup's zip code search and, on a choice, fills the zip code and town boxes.
    void LookupZipCode();

    void txtSearch_KeyPress(int &keyAscii);
    void txtSearch_KeyDown(int &keyCode, int shift);
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdZipCode_Click();
    void cmdAdd_Click();
    void cmdClose_Click();
    // The name, house and barangay boxes turn an apostrophe into a backquote and take letters as typed.
    // Enter moves on (wired in setupUi): last name to first, first to middle, middle to the birth
    // date, house to barangay, barangay to zip code, age to sex, sex to civil status, civil status to house.

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    QWidget *setupSearchTab(QWidget *page);
    void setupEditTab(QWidget *page);
    // The search kind for the list: by last name, or by hospital number when "HospNum" is chosen.
    QString searchKind() const;
    // The edit tab's entries; an unset birth date is unknown (a save keeps the stored one).
    WalkInPatient patientEntries();
};

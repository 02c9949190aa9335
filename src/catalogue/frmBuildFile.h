// The exam catalogue window "Build File: Nuclear Exams": lists, searches, adds, edits and prints
// the department's nuclear-medicine exams; it never deletes one.
#pragma once

#include "catalogue/ExamCatalogue.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/MoneyBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

class frmBuildFile : public ui::Form
{
    Q_OBJECT

public:
    frmBuildFile();

    // "" while viewing, "N" after New, "E" after Edit. Kept as a named member of the window; nothing
    // in this program reads it from outside.
    QString EditMode() const { return m_editMode; }

    ui::Control<ui::FlexGrid> grdExams {this, "grdExams"};
    ui::Control<ui::ComboBox> cmbSearch {this, "cmbSearch"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<QGroupBox> fmeExamInfo {this, "fmeExamInfo"};
    ui::Control<ui::TextBox> txtCode {this, "txtCode"};
    ui::Control<ui::TextBox> txtDecription {this, "txtDecription"};
    ui::Control<ui::ComboBox> cmdSectionID {this, "cmdSectionID"};
    ui::Control<ui::ComboBox> cmbMedicareType {this, "cmbMedicareType"};
    ui::Control<ui::MoneyBox> txtRateA {this, "txtRateA"};
    ui::Control<ui::MoneyBox> txtRateB {this, "txtRateB"};
    ui::Control<ui::MoneyBox> txtRateC {this, "txtRateC"};
    ui::Control<ui::MoneyBox> txtRateD {this, "txtRateD"};
    ui::Control<ui::MoneyBox> txtRateE {this, "txtRateE"};
    ui::Control<QCheckBox> chkCommon {this, "chkCommon"};
    ui::Control<QCheckBox> chkActive {this, "chkActive"};
    ui::Control<QCheckBox> chkVariableRate {this, "chkVariableRate"};
    ui::Control<ui::FlatButton> btnRefresh {this, "btnRefresh"};
    ui::Control<ui::FlatButton> btnNew {this, "btnNew"};
    ui::Control<ui::FlatButton> btnEdit {this, "btnEdit"};
    ui::Control<ui::FlatButton> btnPrint {this, "btnPrint"};
    ui::Control<ui::FlatButton> btnSave {this, "btnSave"};
    ui::Control<ui::FlatButton> btnCancel {this, "btnCancel"};
    ui::Control<ui::FlatButton> btnExit {this, "btnExit"};
    ui::Control<QLabel> lblStatus {this, "lblStatus"};

    // Fills the list from the catalogue; an empty catalogue leaves the list as it was.
    void LoadExamList();
    void FormatExamGrid();
    // Shows the exam of a code in the fields; nothing changes when there is none.
    void ShowExamDetails(const QString &code);
    // Reloads the list and empties the code, description and rate boxes.
    void RefreshExamList();

    void Form_GotFocus();
    void grdExams_Click();
    void grdExams_KeyDown(int &keyCode, int shift);
    void txtSearch_Change();
    void txtSearch_KeyPress(int &keyAscii);
    void txtDecription_KeyPress(int &keyAscii);
    // The key handler of the rate boxes, rate 0 (A) to 4 (E): Enter moves on. The boxes take only
    // the characters of an amount.
    void txtRate_KeyPress(int rate, int &keyAscii);
    void btnNew_Click();
    void btnEdit_Click();
    void btnSave_Click();
    void btnCancel_Click();
    void btnRefresh_Click();
    void btnPrint_Click();
    void btnExit_Click();
    void btnSave_LostFocus();
    void btnCancel_LostFocus();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    ExamCatalogue catalogue() const;
    ui::MoneyBox *rateBox(int rate);
    // Fills the code, description, rate boxes and check boxes; the rates as stored, or as the
    // shortest decimal text of their value.
    void showExam(const ExamDetails &exam, bool ratesAsNumbers);
    void setStatus(const QString &text);
    // The list, the search box and the list actions: enabled while viewing, disabled while adding
    // or editing.
    void enableListActions(bool enabled);
    // Selects every list row whose code is `code` and scrolls a hidden one to the top.
    void selectExamRow(const QString &code);

    QString m_editMode;
};

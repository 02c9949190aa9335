// The clearance of one discharge notice: the patient, the ward's notice and the department's charges on
// the admission, and the clearance with the department's remarks. A notice cleared before is shown
// as it was cleared, with nothing to save. Clearing or ignoring closes the window and shows the
// discharge notice list again.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class frmClearPatient : public ui::Form
{
    Q_OBJECT

public:
    frmClearPatient();

    // Set by the opener before the show: the admission number of the notice to clear.
    QString IdNum;

    // Shows the window for an admission (modally), then the discharge notice list again once the
    // window was closed through Save or Ignore.
    static void openModal(const QString &idNum);

    ui::Control<QLabel> lblHeader {this, "lblHeader"};
    ui::Control<QGroupBox> fraHospital {this, "fraHospital"};
    ui::Control<ui::TextBox> txtHospNo {this, "txtHospNo"};
    ui::Control<ui::TextBox> txtAdmNo {this, "txtAdmNo"};
    ui::Control<ui::TextBox> txtAdmDate {this, "txtAdmDate"};
    ui::Control<ui::TextBox> txtRoomNo {this, "txtRoomNo"};
    ui::Control<ui::TextBox> txtDoctor {this, "txtDoctor"};
    ui::Control<QGroupBox> fraName {this, "fraName"};
    ui::Control<ui::TextBox> txtSname {this, "txtSname"};
    ui::Control<ui::TextBox> txtFname {this, "txtFname"};
    ui::Control<ui::TextBox> txtMname {this, "txtMname"};
    ui::Control<QGroupBox> fraNotice {this, "fraNotice"};
    ui::Control<ui::TextBox> txtNoticeDate {this, "txtNoticeDate"};
    ui::Control<ui::TextBox> txtOrderDate {this, "txtOrderDate"};
    ui::Control<ui::TextBox> txtDischargeNurse {this, "txtDischargeNurse"};
    ui::Control<ui::TextBox> txtRemarks {this, "txtRemarks"};
    ui::Control<QGroupBox> fraClearing {this, "fraClearing"};
    ui::Control<ui::TextBox> txtClearDate {this, "txtClearDate"};
    ui::Control<ui::TextBox> txtClearedBy {this, "txtClearedBy"};
    ui::Control<ui::TextBox> txtClearRemarks {this, "txtClearRemarks"};
    ui::Control<QGroupBox> fraCharges {this, "fraCharges"};
    ui::Control<ui::FlexGrid> GridCharges {this, "GridCharges"};
    ui::Control<QLabel> lblNoCharges {this, "lblNoCharges"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdIgnore {this, "cmdIgnore"};

    void cmdSave_Click();
    void cmdIgnore_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    void LoadDischargeCharges();
    void FormatDischargeChargesGrid();
    // Closes the window; the opener then shows the notice list again.
    void finish();

    // Set when Save or Ignore closed the window (not the close box).
    bool m_showListAgain = false;
    // Whether the notice was found and has not been cleared: only then is there something to save.
    bool m_clearable = false;
};

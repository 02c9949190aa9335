// The charge-slip re-print: an admitted patient or an out-patient picked through the imaging lookup,
// the patient's posted charge lines, and the slip of the current line shown again in the viewer.
#pragma once

#include "administration/ChargeSlipReprint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class frmRePrint : public ui::Form
{
    Q_OBJECT

public:
    // The indexes of cmbPatientCode.
    enum { Inpatient = 0, Outpatient = 1 };

    frmRePrint();

    ui::Control<QLabel> lblHeading {this, "lblHeading"};
    ui::Control<QGroupBox> fraSearch {this, "fraSearch"};
    ui::Control<ui::ComboBox> cmbPatientCode {this, "cmbPatientCode"};
    ui::Control<ui::TextBox> txtIdNum {this, "txtIdNum"};
    ui::Control<ui::TextBox> txtHospNum {this, "txtHospNum"};
    ui::Control<ui::TextBox> txtLastName {this, "txtLastName"};
    ui::Control<ui::TextBox> txtFirstName {this, "txtFirstName"};
    ui::Control<ui::TextBox> txtMiddleName {this, "txtMiddleName"};
    ui::Control<QGroupBox> fraCharges {this, "fraCharges"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> cmdPrint {this, "cmdPrint"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void cmbPatientCode_KeyPress(int &keyAscii);
    void txtIdNum_KeyPress(int &keyAscii);
    void grdTable_RowColChange();
    void grdTable_DblClick();
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void findPatient();
    // The patient's charges into the grid; an empty grid of titled columns when there are none.
    void LoadPatientCharges();
    void formatGrid(int lines);
    // The slip number of the grid's current line; empty on a line without one.
    QString currentSlip();

    QString m_idNumber; // of the patient picked
    QString m_company; // of the patient picked
    QList<PostedCharge> m_charges; // the grid's lines, row n holding m_charges[n - 1]
};

// The patient ledger: an admitted patient by admission number or a registered out-patient visit by its
// number, found with Enter in the number box, and the ledger of the department's transactions shown
// in the window's own report viewer.
#pragma once

#include "administration/PatientLedger.h"
#include "platform/report/ReportView.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QGroupBox>
#include <QLabel>

class frmPatientLedger : public ui::Form
{
    Q_OBJECT

public:
    frmPatientLedger();

    ui::Control<QLabel> lblHeader {this, "lblHeader"};
    ui::Control<QGroupBox> fraSearch {this, "fraSearch"};
    ui::Control<ui::ComboBox> cmbPatientClass {this, "cmbPatientClass"};
    ui::Control<ui::TextBox> txtIdNum {this, "txtIdNum"};
    ui::Control<ui::TextBox> txtHospNum {this, "txtHospNum"};
    ui::Control<ui::TextBox> txtLastName {this, "txtLastName"};
    ui::Control<ui::TextBox> txtFirstName {this, "txtFirstName"};
    ui::Control<ui::TextBox> txtMiddleName {this, "txtMiddleName"};
    ui::Control<report::ReportView> Viewer {this, "Viewer"};

    void txtIdNum_KeyPress(int &keyAscii);

protected:
    void setupUi(QWidget *content) override;

private:
    bool findAdmission();
    bool findVisit();
    void PrintLedger();

    PatientLedger::Values m_values;
};

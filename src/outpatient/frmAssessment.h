// The cash assessment window: a pay-first patient (a registered out-patient, or a confined patient
// under cash basis), the nuclear-medicine procedures and doctors' fees to be paid, priced by the
// patient's room class, saved under a new assessment number and printed as a charge slip.
#pragma once

#include "inpatient/ChargeGrid.h"
#include "outpatient/AssessmentPatients.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/TextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <optional>

class frmAssessment : public ui::Form
{
    Q_OBJECT

public:
    // The indexes of optType.
    enum { OptRegularPatients = 0, OptConfinedPatients = 1 };

    frmAssessment();

    ui::Control<QLabel> lblHeading {this, "lblHeading"};
    ui::OptionGroup optType {this, QStringLiteral("optType")};
    ui::Control<ui::TextBox> txtSname {this, "txtSname"};
    ui::Control<ui::TextBox> txtFname {this, "txtFname"};
    ui::Control<ui::TextBox> txtMname {this, "txtMname"};
    // Not shown: the patient's admission or visit number, hospital number and room class.
    ui::Control<ui::TextBox> txtIdNum {this, "txtIdNum"};
    ui::Control<ui::TextBox> txtHospNum {this, "txtHospNum"};
    ui::Control<ui::TextBox> txtRoomClassID {this, "txtRoomClassID"};
    ui::Control<QGroupBox> fraExams {this, "fraExams"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<ui::TextBox> txtEntry {this, "txtEntry"};
    ui::Control<ui::ComboBox> cboEntry {this, "cboEntry"};
    ui::Control<ui::TextBox> txtGross {this, "txtGross"};
    ui::Control<ui::TextBox> txtDoctorID {this, "txtDoctorID"};
    ui::Control<QPushButton> cmdDoctor {this, "cmdDoctor"};
    ui::Control<ui::TextBox> txtDoctor {this, "txtDoctor"};
    ui::Control<QLabel> lblLegend {this, "lblLegend"};
    ui::Control<QPushButton> btnSave {this, "btnSave"};
    ui::Control<QPushButton> btnClear {this, "btnClear"};
    ui::Control<QPushButton> btnClose {this, "btnClose"};

    // The charge grid over grdTable (loads the window).
    ChargeGrid &chargeGrid();
    void InitAssessmentGrid();

    // The patient the lines are assessed for, once one was found and accepted.
    const std::optional<AssessedPatient> &patient() const { return m_patient; }
    // The patient's name as the charge slip prints it, composed at each search. Kept as a named
    // member of the window; nothing in this program reads it (the slip takes the composed value).
    QString SlipPatientName() const { return m_slipPatientName; }
    // The number the last successful save gave. Kept as a named member of the window; nothing in this
    // program reads it.
    QString AssessmentNum() const { return m_assessmentNum; }

    void txtSname_KeyPress(int &keyAscii);
    void txtDoctorID_KeyPress(int &keyAscii);
    void cmdDoctor_Click();
    void cmdDoctor_KeyPress(int &keyAscii);
    void btnSave_Click();
    void btnClear_Click();
    void btnClose_Click();

    // The search of each patient type: true when a patient was taken into the boxes.
    bool FindRegularPatient();
    bool FindConfinedCashPatient();
    // The save, with its messages: true when the assessment was committed.
    bool SaveAssessment();
    void SaveAndPrintAssessment();
    // Shows the charge slip of the assessment just saved in the report viewer; closes the window.
    void PrintChargeSlip();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_KeyPress(int &keyAscii) override;

private:
    bool take(const AssessmentPatients::Outcome &outcome);
    void showPatient(const AssessedPatient &patient);
    // The window as it opens: no patient, the search text's option, an empty grid, the frame closed.
    void clearForNextAssessment();
    // Places the grid's editor on its current cell.
    void focusLines();

    std::optional<AssessedPatient> m_patient;
    QString m_slipPatientName;
    QString m_assessmentNum;
    QPointer<ChargeGrid> m_chargeGrid;
};

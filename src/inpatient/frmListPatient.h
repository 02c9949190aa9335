// The in-patient list: find an admitted patient, check the account may still be charged, and open
// the in-patient request form for that admission.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>

class frmListPatient : public ui::Form
{
    Q_OBJECT

public:
    frmListPatient();

    // The picker members this window shares in form with the patient picker; no caller uses them.
    QString ResultCode() const { return m_resultCode; }
    void setResultCode(const QString &) { }
    bool Valid() const { return m_valid; }
    void setValid(bool) { }
    QString PatientRecord() const { return QString(); }
    // Put into the search box at load.
    void setPatientRecord(const QString &text) { m_patientRecord = text; }

    ui::Control<ui::ComboBox> cmbSearch {this, "cmbSearch"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void txtSearch_KeyPress(int &keyAscii);
    void txtSearch_KeyDown(int &keyCode, int shift);
    void grdTable_DblClick();
    void grdTable_KeyPress(int &keyAscii);
    void cmdSelect_Click();
    void cmdClose_Click();

    // Lays the grid out: its titles and column widths.
    void FormatInPatientGrid();
    // Runs the search of the search box; rows found replace the grid's, none leave it as it was.
    void SearchPatients();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    QString m_resultCode;
    bool m_valid = false;
    QString m_patientRecord;
};

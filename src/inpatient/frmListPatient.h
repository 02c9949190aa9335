// The in-patient list: find an admitted patient, check the account may still be charged, and open
// the in-patient request form for that admission.
#pragma once

#include "lookup/SearchListForm.h"

class frmListPatient : public SearchListForm
{
    Q_OBJECT

public:
    frmListPatient();

    // The picker members this window shares in form with the patient picker; kept as named members,
    // nothing in this program uses them.
    QString ResultCode() const { return m_resultCode; }
    void setResultCode(const QString &) { }
    bool Valid() const { return m_valid; }
    void setValid(bool) { }
    QString PatientRecord() const { return QString(); }
    // Put into the search box at load.
    void setPatientRecord(const QString &text) { m_patientRecord = text; }

    void cmdSelect_Click() override;
    void cmdClose_Click() override;

    // Lays the grid out: its titles and column widths.
    void FormatInPatientGrid();
    // Runs the search of the search box; rows found replace the grid's, none leave it as it was.
    void searchPatients();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void search() override { searchPatients(); }

private:
    QString m_resultCode;
    bool m_valid = false;
    QString m_patientRecord;
};

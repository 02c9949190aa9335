// The billed-patient search: find an admission whose account has been billed, check it still takes
// late charges, and open the late-charge entry for it.
#pragma once

#include "lookup/SearchListForm.h"

#include <QCheckBox>
#include <QLabel>

class frmReceivableSearch : public SearchListForm
{
    Q_OBJECT

public:
    frmReceivableSearch();

    // Members of the list window's interface; the main window sets none of them.
    QString ListCaption; // the caption, and the heading followed by four blanks
    QString PatientQuery; // kept; nothing reads it
    QString CurrentCaption; // the check box's caption; empty hides it
    QString PatientRecord; // put into the search box at load
    // Named by the screen; nothing in the program reads or sets it.
    bool EnableAddPatient() const { return m_enableAddPatient; }
    void setEnableAddPatient(bool enable) { m_enableAddPatient = enable; }

    ui::Control<QLabel> lblLabel_0 {this, "lblLabel_0"};
    ui::Control<QCheckBox> chkCurrent {this, "chkCurrent"};

    void cmdSelect_Click() override;

    // Lays the grid out: 20 columns, titles, widths; Select disabled until a search finds rows.
    void FormatBilledGrid();
    // Fills the list from the search box and the search kind; a search that finds nothing empties
    // the list and says so.
    void LoadBilledList();
    // Opens the late-charge entry for a row of the list, unless its account is closed to late charges.
    void SelectBilledPatient(int row);

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Activate() override;
    void search() override { LoadBilledList(); }

private:
    bool m_enableAddPatient = false;
};

// The cash patients with receipts: the department's receipt lines paid at the cashier and not yet
// entered; the chosen receipt's patient confirmed in the picker of the category chosen (walk-in,
// out-patient, confined), then the request window opened in cash mode with the receipt number.
#pragma once

#include "lookup/SearchListForm.h"
#include "outpatient/PendingListGrid.h"

#include <memory>

class frmListCashComm : public SearchListForm
{
    Q_OBJECT

public:
    frmListCashComm();

    void cmdSelect_Click() override;

    // Fills the list with the receipts the search box's text finds, the earlier rows cleared.
    void LoadCashPatients();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    // The receipts the search box's text finds; none found is said.
    void search() override;

private:
    // What Select reads of the chosen receipt line.
    struct Receipt
    {
        QString orNumber;
        QString patientName;
        QString hospNum;
        QString doctorCode;
        QString doctorName;
    };

    // Each answers true when a request window was opened.
    bool OpenWalkInCashEntry(const Receipt &receipt);
    bool OpenRegularCashEntry(const Receipt &receipt);
    bool OpenConfinedCashEntry(const Receipt &receipt);
    // False, with a message, when the chosen patient is not the receipt's.
    static bool confirmPatient(const Receipt &receipt, const QString &hospitalNumber, const QString &lastName,
                               const QString &firstName);

    std::unique_ptr<PendingListGrid> m_list;
};

// The cash patients with receipts: the department's receipt lines paid at the cashier and not yet
// entered; the chosen receipt's patient confirmed in the picker of the category chosen (walk-in,
// out-patient, confined), then the request window opened in cash mode with the receipt number.
#pragma once

#include "outpatient/PendingListGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>
#include <memory>

class frmListCashComm : public ui::Form
{
    Q_OBJECT

public:
    frmListCashComm();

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

    // Fills the list with the receipts the search box's text finds, the earlier rows cleared.
    void LoadCashPatients();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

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

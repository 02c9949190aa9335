// The late-charge entry window: charges for an admission already billed but still open to late
// charges, entered in the shared charge grid and saved as in-patient charges under a new charge slip;
// the admission's earlier department charges listed on request.
#pragma once

#include "inpatient/RequestWindow.h"

class frmReceivableEntry : public RequestWindow
{
    Q_OBJECT

public:
    frmReceivableEntry();

    // Members the billed-patient search sets before the window loads (each returns to its default
    // when it unloads).
    QString PatientType; // "I": the load opens the admission
    QString PatIdNum; // the admission (account) number

    ui::Control<QGroupBox> fraPrevious {this, "fraPrevious"};
    ui::Control<ui::FlexGrid> grdPrevious {this, "grdPrevious"};
    ui::Control<QPushButton> cmdListCharges {this, "cmdListCharges"};
    ui::Control<QPushButton> cmdCancel {this, "cmdCancel"};

    void cmdListCharges_Click();
    // Lists the department's charges to the admission of txtIdNum so far.
    void ListPreviousCharges();

    // What the load left, for the pricing and the save. Kept as named members of the window; nothing
    // in this program reads them (the pricing and the save read the loaded values themselves).
    QString RoomClass() const { return m_roomClass; }
    QString AccountNumber() const { return m_accountNumber; }

protected:
    ChargeGrid::Rules gridRules() override;
    void prepareSave(RequestSave::Request &request) override;
    void prepareSlip(ChargeSlipPrint::Slip &slip) override;
    void addFrames(QWidget *content, QVBoxLayout *layout) override;
    void addButtons(QWidget *content, QHBoxLayout *row) override;
    void Form_Load() override;

private:
    // False, with a message, when the admission cannot be opened or its room has no rate class.
    bool loadAdmission();

    QString m_openedIdNum;
    QString m_roomClass;
    QString m_accountNumber;
};

// The in-patient request window: one admitted patient's details, the requesting doctor and the
// charge lines of one request, in the regular, ward-request and cash-basis modes.
#pragma once

#include "inpatient/RequestWindow.h"
#include "platform/value/Money.h"

class frmRequest : public RequestWindow
{
    Q_OBJECT

public:
    frmRequest();

    // Members a caller sets before the window loads (each returns to its default when it unloads).
    QString PatientType; // "I"
    bool CashBasis = false; // cash-basis mode: paid at the cashier under CashOrNum
    QString PatIdNum; // the admission number
    QString CashOrNum; // the official receipt number (cash basis)
    bool NurseCommnunication = false; // ward-request mode
    QString NursingRemarks; // the ward's remarks (printed on the charge slip)
    QString RequestingNurse; // the employee id of the nurse who made the ward request
    QString PatientClass; // the room class as the caller knows it; the load sets it from the admission
    QString Classification; // the ward request's classification, sent with the ward-exam query

    // What the load left, for the save and the print. Kept as named members of the window; nothing in
    // this program reads them.
    QString AccountNumber() const { return m_accountNumber; }
    QString RoomClass() const { return m_roomClass; }

protected:
    ChargeGrid::Rules gridRules() override;
    void prepareSave(RequestSave::Request &request) override;
    void prepareSlip(ChargeSlipPrint::Slip &slip) override;
    void Form_Load() override;

private:
    void loadPatient();
    void loadRoomClass();
    void loadWardRequest();
    void loadCashReceipt();

    QString m_accountNumber;
    QString m_roomClass;
};

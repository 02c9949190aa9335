// The out-patient request window: a registered visit's (or a paying patient's) details, the
// requesting doctor and the charge lines of one request, in the charge, ward-request and cash modes.
#pragma once

#include "inpatient/RequestWindow.h"
#include "platform/value/Money.h"

class frmOutRequest : public RequestWindow
{
    Q_OBJECT

public:
    frmOutRequest();

    // Members a caller sets before the window loads (each returns to its default when it unloads).
    QString IdNumber; // the out-patient visit number
    bool CashBasis = false; // cash mode: paid at the cashier under CashOrNum
    bool NurseCommnunication = false; // ward-request mode (without CashBasis)
    QString CashOrNum; // the official receipt number (cash mode)
    QString NursingRemarks; // the ward's remarks (printed on the charge slip)
    QString RequestingNurse; // the employee id of the nurse who made the ward request
    Money CashPrice; // kept; the window does not use it
    bool ShowListPatient = false; // kept; the window does not use it

protected:
    ChargeGrid::Rules gridRules() override;
    void prepareSave(RequestSave::Request &request) override;
    void prepareSlip(ChargeSlipPrint::Slip &slip) override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    enum class Mode { Charge, WardRequest, Cash };
    // What the opening was loaded with: the save and the slip read this, never the members, which a
    // caller may set again while the window is open.
    struct Opening
    {
        Mode mode = Mode::Charge;
        QString idNumber;
        QString cashOrNum;
        QString nursingRemarks;
    };

    // False, with a message, when there is no such visit.
    bool loadVisit();
    void loadWardRequest();
    void loadCashReceipt();

    Opening m_opened;
    // The first activation of the opening has given the focus its start.
    bool m_activated = false;
};

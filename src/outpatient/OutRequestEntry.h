// The ways into the out-patient request window, one per mode, as its callers open it: the members
// set in the callers' order, the boxes a cash caller fills, then the show. A window already open
// modeless (a ward request being entered) is brought forward instead and keeps what it holds.
#pragma once

#include "inpatient/CashPatient.h"

#include <QString>

class frmOutRequest;

class OutRequestEntry
{
public:
    // Charge mode for a registered visit, shown modally. False when the window was open already.
    static bool openCharge(const QString &idNumber);
    // Ward-request mode for a visit's pending ward request, shown modeless (the caller goes on). False
    // when the window was open already or the visit is not found.
    static bool openWardRequest(const QString &idNumber, const QString &requestingNurse, const QString &nursingRemarks);
    // Cash mode for the lines paid under an official receipt, shown modally; the patient's visit number
    // and room are the window's own (the hospital number, "OPD"). False when the window was
    // open already.
    static bool openCash(const QString &orNumber, const CashPatient &patient);

    // The window with the members of each way set (and, for a cash entry, its boxes written, which
    // loads it), not shown; null when it is open modeless already (it is brought forward).
    static frmOutRequest *prepareCharge(const QString &idNumber);
    static frmOutRequest *prepareWardRequest(const QString &idNumber, const QString &requestingNurse,
                                             const QString &nursingRemarks);
    static frmOutRequest *prepareCash(const QString &orNumber, const CashPatient &patient);

private:
    // The window, unless it is open modeless: then it is brought forward and null answered.
    static frmOutRequest *closedWindow();
};

// The ways into the out-patient request window.
#include "outpatient/OutRequestEntry.h"

#include "outpatient/frmOutRequest.h"
#include "platform/ui/ModalRunner.h"

// Prepares and shows the one shared request window in one of three modes. Each prepare method
// first asks closedWindow for the window and then sets the members its mode reads. Each open
// method shows the prepared window: modally for charges and cash, or for a ward request by loading
// it and showing it modeless. The same instance is reused, so a mode's members must be set before
// the window loads, and a mode resets the fields an earlier use may have left behind.
frmOutRequest *OutRequestEntry::closedWindow()
{
    frmOutRequest &form = ui::DefaultInstance<frmOutRequest>();
    return form.bringForwardIfOpen() ? nullptr : &form;
}

frmOutRequest *OutRequestEntry::prepareCharge(const QString &idNumber)
{
    frmOutRequest *form = closedWindow();
    if (form) {
        form->IdNumber = idNumber;
        form->CashBasis = false;
        // Clearing the receipt number and the cash price keeps an earlier cash entry's values out
        // of charge mode.
        form->CashOrNum.clear();
        form->CashPrice = Money();
        form->NurseCommnunication = false;
        form->ShowListPatient = true;
    }
    return form;
}

frmOutRequest *OutRequestEntry::prepareWardRequest(const QString &idNumber, const QString &requestingNurse,
                                                   const QString &nursingRemarks)
{
    frmOutRequest *form = closedWindow();
    if (form) {
        form->IdNumber = idNumber;
        form->CashBasis = false;
        form->RequestingNurse = requestingNurse;
        form->NursingRemarks = nursingRemarks;
        form->NurseCommnunication = true;
    }
    return form;
}

frmOutRequest *OutRequestEntry::prepareCash(const QString &orNumber, const CashPatient &patient)
{
    frmOutRequest *form = closedWindow();
    if (!form) {
        return nullptr;
    }
    form->CashOrNum = orNumber;
    form->CashBasis = true;
    form->NurseCommnunication = false;
    // The first box written loads the window in cash mode.
    CashPatient shown = patient;
    // A copy is changed, so the caller's patient keeps its own visit number and room.
    shown.idNumber = patient.hospitalNumber;
    shown.room = QStringLiteral("OPD");
    form->fillCashPatient(shown);
    return form;
}

bool OutRequestEntry::openCharge(const QString &idNumber)
{
    frmOutRequest *form = prepareCharge(idNumber);
    if (!form) {
        return false;
    }
    ui::showModal(*form);
    return true;
}

bool OutRequestEntry::openWardRequest(const QString &idNumber, const QString &requestingNurse,
                                      const QString &nursingRemarks)
{
    frmOutRequest *form = prepareWardRequest(idNumber, requestingNurse, nursingRemarks);
    if (!form) {
        return false;
    }
    // Loading fetches the visit. A window that does not stay loaded answers false and is not
    // shown.
    form->load();
    if (!form->isLoaded()) {
        return false;
    }
    form->show();
    return true;
}

bool OutRequestEntry::openCash(const QString &orNumber, const CashPatient &patient)
{
    frmOutRequest *form = prepareCash(orNumber, patient);
    if (!form) {
        return false;
    }
    ui::showModal(*form);
    return true;
}

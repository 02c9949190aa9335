// The pending ward requests: the requests nursing stations sent to the department, each processed
// in the matching request window (in-patient or out-patient, ward-request mode) or revoked. Closing
// the list recounts the main window's pending alert.
#pragma once

#include "outpatient/PendingListGrid.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QPushButton>
#include <memory>

class PendingRequestAlert;

class frmNurseCommunication : public ui::Form
{
    Q_OBJECT

public:
    frmNurseCommunication();

    // The alert the list recounts when it closes; set by the opener (none: nothing to recount).
    PendingRequestAlert *Alert = nullptr;

    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> btnProcess {this, "btnProcess"};
    ui::Control<QPushButton> btnCancel {this, "btnCancel"};
    ui::Control<QPushButton> btnClose {this, "btnClose"};

    void btnProcess_Click();
    void grdTable_DblClick();
    void btnCancel_Click();
    void btnClose_Click();

    // Fills the list with the pending requests, the earlier rows cleared.
    void LoadPendingRequests();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    // False, after saying so and showing the list again, when the row's request was processed or
    // revoked on another workstation since the list was read.
    bool stillWaiting(int row, const QString &ending);
    void processInPatient(int row);
    void processOutPatient(int row);

    std::unique_ptr<PendingListGrid> m_list;
};

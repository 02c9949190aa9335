// The base of the report date dialogs that answer through gStartDate: Esc closes them, and a
// close without a choice leaves "CANCEL" in gStartDate for the caller.
#pragma once

#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"

class ReportDateDialog : public ui::Form
{
    Q_OBJECT

public:
    ReportDateDialog();

protected:
    // For Form_Load: both pickers show today as "mm/dd/yyyy", and no choice is made yet.
    void startPickers(ui::DatePicker *start, ui::DatePicker *end);
    // The user chose (the globals are written): closes the dialog without cancelling.
    void choose();

    void Form_KeyDown(int &keyCode, int shift) override;
    void Form_Unload(int &cancel) override;

private:
    bool m_chosen = false;
};

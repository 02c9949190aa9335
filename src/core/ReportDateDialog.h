// The base of the report date dialogs that answer through gStartDate: Esc closes them, and a
// close without a choice leaves "CANCEL" in gStartDate for the caller.
#pragma once

#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>

// A report's range must run forward: a start date after the end date is refused with a message
// (exclamation, OK, "Message"), and the dialog stays open for the dates to be mended.
bool reportRangeInOrder(const QDate &start, const QDate &end);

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
    // Whether the pickers hold a range that runs forward (else refused, see reportRangeInOrder).
    bool rangeInOrder() const;

    void Form_KeyDown(int &keyCode, int shift) override;
    void Form_Unload(int &cancel) override;

private:
    bool m_chosen = false;
    QPointer<ui::DatePicker> m_start;
    QPointer<ui::DatePicker> m_end;
};

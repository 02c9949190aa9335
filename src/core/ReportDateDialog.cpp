// The base of the report date dialogs that answer through gStartDate.
#include "core/ReportDateDialog.h"

#include "core/Globals.h"
#include "platform/clock/Clock.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"

// Only two valid dates with start after end are refused. Equal dates pass, and so does a pair
// where either date is invalid.
bool reportRangeInOrder(const QDate &start, const QDate &end)
{
    if (start.isValid() && end.isValid() && start > end) {
        ui::message(QStringLiteral("The start date is after the end date. Please enter a start date on or before the "
                                   "end date."),
                    ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

ReportDateDialog::ReportDateDialog()
{
    setKeyPreview(true);
}

bool ReportDateDialog::rangeInOrder() const
{
    // False without any message when either picker was never set or has been destroyed (a QPointer
    // then reads null).
    return m_start && m_end && reportRangeInOrder(m_start->Value(), m_end->Value());
}

void ReportDateDialog::startPickers(ui::DatePicker *start, ui::DatePicker *end)
{
    // Reset on each start, so a reused dialog reports a cancel unless choose runs again.
    m_chosen = false;
    m_start = start;
    m_end = end;
    for (ui::DatePicker *picker : {start, end}) {
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        picker->setValue(platform::today());
    }
}

void ReportDateDialog::choose()
{
    m_chosen = true;
    // m_chosen is set before unload, because Form_Unload reads it.
    unload();
}

void ReportDateDialog::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyEscape) {
        // Zeroing keyCode stops the Esc key from going further.
        keyCode = 0;
        unload();
    }
}

void ReportDateDialog::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    if (!m_chosen) {
        gStartDate = QStringLiteral("CANCEL");
    }
}

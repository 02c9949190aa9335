// The base of the report date dialogs that answer through gStartDate.
#include "core/ReportDateDialog.h"

#include "core/Globals.h"
#include "platform/clock/Clock.h"
#include "platform/ui/KeyCodes.h"

ReportDateDialog::ReportDateDialog()
{
    setKeyPreview(true);
}

void ReportDateDialog::startPickers(ui::DatePicker *start, ui::DatePicker *end)
{
    m_chosen = false;
    for (ui::DatePicker *picker : {start, end}) {
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        picker->setValue(platform::today());
    }
}

void ReportDateDialog::choose()
{
    m_chosen = true;
    unload();
}

void ReportDateDialog::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyEscape) {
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

// The date picker over QDateEdit, in the short date form and starting on the workstation's today.
#include "platform/ui/DatePicker.h"

#include "platform/clock/Clock.h"
#include "platform/value/Format.h"

namespace ui {

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(platform::today(), parent)
{
    setDisplayFormat(format::shortDatePattern());
    setCalendarPopup(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::Change);
}

void DatePicker::setValue(const QDate &date)
{
    if (date.isValid()) {
        setDate(date);
    }
}

QString DatePicker::Text() const
{
    return format::shortDate(date());
}

} // namespace ui

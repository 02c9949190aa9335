// The date picker over QDateEdit: the short date form, typed section by section, starting on today.
#include "platform/ui/DatePicker.h"

#include "platform/clock/Clock.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/value/Format.h"

#include <QKeyEvent>

namespace ui {

namespace {

// Shown as "no date" by an unset picker.
const QDate Unset(1800, 1, 1);

enum Part { Day, Month, Year };

std::optional<Part> partOf(QDateTimeEdit::Section section)
{
    switch (section) {
    case QDateTimeEdit::DaySection:
        return Day;
    case QDateTimeEdit::MonthSection:
        return Month;
    case QDateTimeEdit::YearSection:
        return Year;
    default:
        return std::nullopt;
    }
}

} // namespace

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
    return format::shortDate(Value());
}

void DatePicker::setAllowUnset(bool allow)
{
    m_allowUnset = allow;
    if (allow) {
        setMinimumDate(Unset);
        setSpecialValueText(QStringLiteral(" "));
    } else {
        setSpecialValueText(QString());
        clearMinimumDate();
    }
}

bool DatePicker::isSet() const
{
    return !m_allowUnset || date() != Unset;
}

void DatePicker::clearValue()
{
    if (m_allowUnset) {
        m_pending.reset();
        setDate(Unset);
    }
}

void DatePicker::stepBy(int steps)
{
    // Up and Down on an empty picker start from today.
    if (!isSet()) {
        setDate(platform::today());
        return;
    }
    QDateEdit::stepBy(steps);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = event->text();
    if (plain && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        moveSection(event->key() == Qt::Key_Right ? 1 : -1);
        event->accept();
        return;
    }
    if (plain && text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        typeDigit(text[0].unicode() - u'0');
        event->accept();
        return;
    }
    if (plain && text.size() == 1 && QStringLiteral("/-. ").contains(text[0])) {
        moveSection(1);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::inputMethodEvent(QInputMethodEvent *event)
{
    dispatchInputMethod(this, event, [this](QInputMethodEvent *rest) { QDateEdit::inputMethodEvent(rest); });
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    m_pending.reset();
    m_typed.clear();
    m_typedSection = -1;
    QDateEdit::focusOutEvent(event);
}

void DatePicker::moveSection(int by)
{
    const int current = isSet() ? currentSectionIndex() : qMax(m_typedSection, 0);
    const int target = qBound(0, current + by, sectionCount() - 1);
    if (isSet()) {
        setCurrentSectionIndex(target);
    }
    m_typed.clear();
    m_typedSection = target;
}

void DatePicker::typeDigit(int digit)
{
    const int index = isSet() ? currentSectionIndex() : qMax(m_typedSection, 0);
    const std::optional<Part> part = partOf(sectionAt(index));
    if (!part) {
        return;
    }
    if (index != m_typedSection) {
        m_typed.clear();
        m_typedSection = index;
    }
    if (!m_pending) {
        const QDate from = isSet() ? date() : platform::today();
        m_pending = std::array<int, 3> {from.day(), from.month(), from.year()};
    }
    // A section holds two digits (four for the year); out of range, it starts again with this one.
    const int width = *part == Year ? 4 : 2;
    const int highest = *part == Day ? 31 : *part == Month ? 12 : 9999;
    m_typed += QChar(u'0' + digit);
    if (m_typed.size() > width || m_typed.toInt() > highest) {
        m_typed = QString(QChar(u'0' + digit));
    }
    const int value = m_typed.toInt();
    // A year counts once its four digits are typed; a zero day or month waits for its next digit.
    if ((*part == Year && m_typed.size() < 4) || value == 0) {
        return;
    }
    (*m_pending)[*part] = value;
    const int year = (*m_pending)[Year];
    const int month = (*m_pending)[Month];
    const int day = qMin((*m_pending)[Day], QDate(year, month, 1).daysInMonth());
    const QDate typed(year, month, day);
    if (typed.isValid() && typed > Unset) {
        setDate(typed);
        setCurrentSectionIndex(index);
    }
}

} // namespace ui

// The date picker over QDateEdit: the short date form, typed section by section, starting on today.
#include "platform/ui/DatePicker.h"

#include "platform/clock/Clock.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PasteCheck.h"
#include "platform/value/Format.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <utility>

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
    // A date taken by other means (the calendar, Up or Down) replaces what was typed.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (m_impossible) {
            m_impossible = false;
            m_pending.reset();
        }
    });
}

void DatePicker::setValue(const QDate &date)
{
    if (date.isValid()) {
        m_impossible = false;
        m_pending.reset();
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
        m_impossible = false;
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
    if (plain && text.size() == 1 && text[0].isPrint()) {
        event->accept();
        refuse(text);
        return;
    }
    if (plain && m_impossible && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        refuse();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::inputMethodEvent(QInputMethodEvent *event)
{
    dispatchInputMethod(this, event, [this](QInputMethodEvent *rest) { QDateEdit::inputMethodEvent(rest); });
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    // Entered by Tab, typing starts in the first section; by Shift+Tab, in the last.
    if (!isSet() || m_impossible) {
        if (event->reason() == Qt::TabFocusReason) {
            m_typedSection = 0;
        } else if (event->reason() == Qt::BacktabFocusReason) {
            m_typedSection = sectionCount() - 1;
        }
    }
    // The date edit shows its date again on entering; the typed text stays until it is corrected.
    if (m_impossible) {
        showImpossible();
    }
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    m_typed.clear();
    if (!m_impossible) {
        m_typedSection = -1;
        m_pending.reset();
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The typed text stays, and so do its day, month and year, for the user to correct: the date
    // edit's own reading on leaving would turn them into another date.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason
        && !leftForAButton()) {
        refuse();
    }
}

// A button that takes the focus when pressed checks the pickers only if it acts (FormEventHook): a
// press slid off it is no leaving, and a click on it refuses once, not on the press and again.
bool DatePicker::leftForAButton() const
{
    const QWidget *to = QApplication::focusWidget();
    return qobject_cast<const QAbstractButton *>(to) && to->window() == window()
        && qobject_cast<const Form *>(window());
}

bool DatePicker::focusNextPrevChild(bool next)
{
    const int by = next ? 1 : -1;
    const int target = typingSection() + by;
    // An empty picker shows no sections to move through.
    const bool empty = !isSet() && !m_pending;
    if (empty || target < 0 || target >= sectionCount()) {
        return QAbstractSpinBox::focusNextPrevChild(next);
    }
    moveSection(by);
    return true;
}

bool DatePicker::checkDate()
{
    if (!m_impossible) {
        return true;
    }
    refuse();
    return false;
}

bool DatePicker::checkDates(const QWidget *window)
{
    const auto pickers = window->findChildren<DatePicker *>();
    for (DatePicker *picker : pickers) {
        if (picker->isVisible() && picker->isEnabled() && !picker->checkDate()) {
            return false;
        }
    }
    return true;
}

QString DatePicker::typedText() const
{
    const auto &[day, month, year] = *m_pending;
    const QString pattern = displayFormat();
    const auto number = [](int value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
    };
    QString shown;
    for (qsizetype at = 0; at < pattern.size();) {
        const QChar letter = pattern[at];
        if (letter == u'\'') {
            // Quoted text is shown as it stands; two quotes are one.
            const qsizetype close = pattern.indexOf(u'\'', at + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            shown += end == at + 1 ? QStringLiteral("'") : pattern.mid(at + 1, end - at - 1);
            at = end + 1;
            continue;
        }
        qsizetype run = 1;
        while (at + run < pattern.size() && pattern[at + run] == letter) {
            ++run;
        }
        if (letter == u'd') {
            shown += number(day, run == 2 ? 2 : 1);
        } else if (letter == u'M') {
            shown += run >= 3 ? locale().monthName(month, run == 3 ? QLocale::ShortFormat : QLocale::LongFormat)
                              : number(month, int(run));
        } else if (letter == u'y') {
            shown += run == 2 ? number(year % 100, 2) : number(year, 4);
        } else {
            shown += pattern.mid(at, run);
        }
        at += run;
    }
    return shown;
}

void DatePicker::showImpossible()
{
    showText(typedText());
}

// Puts a text in the picker's line past its own reading, which would turn a day its month has not
// into the month's last and take that date.
void DatePicker::showText(const QString &text)
{
    QLineEdit *line = lineEdit();
    const QSignalBlocker quiet(line);
    const QValidator *reading = line->validator();
    const int caret = line->cursorPosition();
    line->setValidator(nullptr);
    line->setText(text);
    line->setValidator(reading);
    line->setCursorPosition(qMin(caret, int(text.size())));
}

void DatePicker::refuse(const QString &key)
{
    const QString name = entryName(this);
    const QString text = key.isEmpty()
        ? QStringLiteral("%1: \"%2\" is not a date: that day is not in that month. Correct the day, month or year.")
              .arg(name, m_impossible ? typedText() : lineEdit()->text())
        : QStringLiteral("%1: \"%2\" cannot be typed in a date. Type the date with digits.").arg(name, key);
    message(text, Buttons::OK, Icon::Exclamation, QStringLiteral("Message"));
    if (key.isEmpty() && !hasFocus()) {
        setFocus();
    }
}

// While the picker shows an impossible date it keeps the section itself: the date edit's own section
// moves read the text, which would change it into another date.
int DatePicker::typingSection() const
{
    return isSet() && !m_impossible ? currentSectionIndex() : qMax(m_typedSection, 0);
}

void DatePicker::moveSection(int by)
{
    const int target = qBound(0, typingSection() + by, sectionCount() - 1);
    if (isSet() && !m_impossible) {
        setCurrentSectionIndex(target);
    }
    m_typed.clear();
    m_typedSection = target;
}

void DatePicker::typeDigit(int digit)
{
    const int index = typingSection();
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
    const QDate typed((*m_pending)[Year], (*m_pending)[Month], (*m_pending)[Day]);
    if (!typed.isValid()) {
        m_impossible = true;
        m_typedSection = index;
        showImpossible();
        return;
    }
    const bool wasImpossible = std::exchange(m_impossible, false);
    if (typed > Unset) {
        setDate(typed);
        // The typed text gives way to the date, even one the picker held already.
        if (wasImpossible) {
            showText(textFromDateTime(QDateTime(typed, QTime())));
        }
        setCurrentSectionIndex(index);
    }
}

} // namespace ui

// The date picker: a date in the workstation's short date form, typed section by section.
#pragma once

#include <QDateEdit>
#include <array>
#include <optional>

namespace ui {

// Shows and takes the short date (en_US "12/5/2026") with a calendar drop-down. A date is typed in
// the workstation's order, one section (day, month, year) at a time: digits fill the current
// section; Tab, Right or a separator ("/", "-", ".", blank) moves to the next one, Shift+Tab or Left
// to the previous one, so 17, Tab, 05, Tab, 1980 is 17/05/1980 on a day-month-year workstation. Tab
// from the last section (Shift+Tab from the first) leaves the picker. A section whose digits would be
// out of range starts again with the last digit. A day, month and year typed that make no date
// (31/02/1985) are shown as typed and never changed into another date: leaving the picker, pressing
// Enter or a button of its window that acts on the entries (checkDates) refuses them with a message
// naming the picker and quoting them; the picker keeps the typed text and its Value stays the last
// good date until the user corrects a section. A letter typed is refused the same way and not taken.
// It starts on the workstation clock's today, and a text left half-typed keeps the last good date.
//
// A picker allowed to be unset (allowUnset) starts empty and stays so until the user or the
// program gives it a date; isSet() tells the two apart.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    QDate Value() const { return isSet() ? date() : QDate(); }
    // Sets the date; an invalid date changes nothing.
    void setValue(const QDate &date);
    // The date as the program turns it into text: the workstation's short date ("" when unset).
    QString Text() const;

    // An unset picker shows nothing and has no Value until a date is given.
    void setAllowUnset(bool allow);
    bool isSet() const;
    // Back to unset (only when unset is allowed).
    void clearValue();

    // Whether the picker shows a day, month and year typed that make no date.
    bool holdsImpossibleDate() const { return m_impossible; }
    // False, after refusing it (the message, the focus back in the picker), when the picker holds a
    // day, month and year that make no date; true otherwise.
    bool checkDate();
    // checkDate for the shown and enabled pickers of `window`, up to the first refusal.
    static bool checkDates(const QWidget *window);

signals:
    // The date changed, by the user or by code.
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Digits and separators an input method commits are typed as the keyboard's are.
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Tab and Shift+Tab move between the sections as Right and Left do, and leave from the last
    // (first) one.
    bool focusNextPrevChild(bool next) override;
    void stepBy(int steps) override;

private:
    int typingSection() const;
    void moveSection(int by);
    void typeDigit(int digit);
    // The typed day, month and year that make no date, in the picker's own pattern.
    QString typedText() const;
    void showImpossible();
    // Whether the focus went to a button of the picker's window, which checks the picker when it acts.
    bool leftForAButton() const;
    void showText(const QString &text);
    // Tells the user that what the picker holds is no date, or that `key` has no place in one.
    void refuse(const QString &key = QString());

    bool m_allowUnset = false;
    // The digits typed into the current section since it was entered.
    QString m_typed;
    int m_typedSection = -1;
    // Day, month and year as typed so far; the picker shows them once they make a date.
    std::optional<std::array<int, 3>> m_pending;
    // The typed day, month and year make no date; the picker shows them as typed.
    bool m_impossible = false;
};

} // namespace ui

// The date picker: a date in the workstation's short date form, never empty.
#pragma once

#include <QDateEdit>

namespace ui {

// Shows and takes the short date (en_US "12/5/2026") with a calendar drop-down. It always holds a
// date: it starts on the workstation clock's today, and an invalid date or a text left half-typed
// keeps the last good date.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    QDate Value() const { return date(); }
    void setValue(const QDate &date);
    // The date as the program turns it into text: the workstation's short date.
    QString Text() const;

signals:
    // The date changed, by the user or by code.
    void Change();
};

} // namespace ui

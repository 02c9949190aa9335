// Walk-in registration window: a new walk-in (cash) patient under the next walk-in hospital number.
#pragma once

#include "lookup/WalkInPatient.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>

class frmAddWalkIn : public ui::Form
{
    Q_OBJECT

public:
    frmAddWalkIn();

    // True once a save has succeeded; false from the load, and after Clear or Close.
    bool NewEntry() const { return m_newEntry; }
    // The age for a birth date text, counted against the workstation's today (years only; 0 for no date).
    qint16 CalcAge(const QString &birthDate) const;
    // The hospital number given by the last save; empty before. Named by the screen; nothing in the
    // program reads it.
    QString IdNum() const { return m_idNum; }

    // Runs the catalog lookup's zip code search and, on a choice, fills the zip code and town boxes.
    void LookupZipCode();

    ui::Control<ui::TextBox> txtLastName {this, "txtLastName"};
    ui::Control<ui::TextBox> txtFirstName {this, "txtFirstName"};
    ui::Control<ui::TextBox> txtMiddleName {this, "txtMiddleName"};
    ui::Control<ui::DatePicker> mskBdate {this, "mskBdate"};
    ui::Control<ui::TextBox> txtAge {this, "txtAge"};
    // 0 Male, 1 Female.
    ui::OptionGroup optSex {this, QStringLiteral("optSex")};
    // 0 Child, 1 Single, 2 Married, 3 Widow/er, 4 Separated, 5 Divorced.
    ui::OptionGroup optCivil {this, QStringLiteral("optCivil")};
    ui::Control<ui::TextBox> txtHouse {this, "txtHouse"};
    ui::Control<ui::TextBox> txtBarangay {this, "txtBarangay"};
    ui::Control<ui::TextBox> txtZipCode {this, "txtZipCode"};
    ui::Control<QPushButton> cmdTown {this, "cmdTown"};
    ui::Control<ui::TextBox> txtTown {this, "txtTown"};
    ui::Control<ui::FlatButton> btnSave {this, "btnSave"};
    ui::Control<ui::FlatButton> btnClear {this, "btnClear"};
    ui::Control<ui::FlatButton> btnClose {this, "btnClose"};

    // The name, house and barangay boxes take upper case with a backquote for an apostrophe, and
    // Enter moves on: last name to first, first to middle, middle to the birth date, house to
    // barangay, barangay to zip code (wired in setupUi).
    void txtZipCode_KeyPress(int &keyAscii);
    void cmdTown_Click();
    void mskBdate_Change();
    void mskBdate_KeyPress(int &keyAscii);
    void mskBdate_KeyDown(int &keyCode, int shift);
    void txtAge_KeyPress(int &keyAscii);
    void btnSave_Click();
    void btnClear_Click();
    void btnClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    // Closing a window that holds entries not saved asks first; No (the default) keeps it open.
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Writes the age for the picker's date into the age box.
    void recomputeAge();
    WalkInPatient entries();
    // Every box and choice as the window holds it: what tells typed entries from an untouched window.
    QStringList entryTexts();

    bool m_newEntry = false;
    QString m_idNum;
    // The entries as the window opened.
    QStringList m_untouched;
};

// What the two patient pickers share: the list of patients a procedure returns, its search box,
// the current-only check box and the choice read after the window closes.
#pragma once

#include "lookup/SearchListForm.h"

#include <QCheckBox>
#include <QLabel>

class QHBoxLayout;

namespace db {
class Recordset;
}

class PatientPicker : public SearchListForm
{
    Q_OBJECT

public:
    // The first search text, put into the search box at load.
    QString PatientRecord;

    // The number in column 1 of the chosen row; "" until a row is chosen.
    QString ResultCode() const { return m_resultCode; }
    // True when the user chose a row with Select.
    bool Valid() const { return m_valid; }

    ui::Control<QLabel> lblCaption_0 {this, "lblCaption_0"};
    ui::Control<QLabel> lblCaption_1 {this, "lblCaption_1"};
    ui::Control<QCheckBox> chkCurrent {this, "chkCurrent"};
    // Says so while a search has found no one.
    ui::Control<QLabel> lblNothingFound {this, "lblNothingFound"};

    void chkCurrent_Click();
    void cmdSelect_Click() override;
    void cmdClose_Click() override;

protected:
    PatientPicker();

    // Fills the list from the search box, the search kind and the check box.
    virtual void loadList() = 0;
    void search() override { loadList(); }
    // Adds buttons of the window's own to the row of Select and Close, before them.
    virtual void addButtons(QWidget *content, QHBoxLayout *row);

    // What the placeholders of a list query stand for: the check box as "0"/"1", the search kind's
    // index and the trimmed search text.
    QString currentOnly();
    QString searchKind();
    QString searchText();
    // Shows the rows (one empty row and Select disabled when there are none) in the six columns of
    // the list, with the titles given for columns 1 to 5 (none: the procedure's column names).
    void showRows(db::Recordset &rows, const QStringList &titles = {});

    void setupUi(QWidget *content) override;
    // The part of the load both pickers run: results cleared, search kinds, search text.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int &keyCode, int shift) override;

private:
    QString m_resultCode;
    bool m_valid = false;
};

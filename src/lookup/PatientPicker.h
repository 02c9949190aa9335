// What the two patient pickers share: the list of patients a procedure returns, its search box and
// search kind, the current-only check box, and the choice (column 1 of the chosen row) read after the
// window closes.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PickList.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

class QHBoxLayout;

namespace db {
class Recordset;
}

class PatientPicker : public ui::PickList
{
    Q_OBJECT

public:
    // The first search text, put into the search box at load.
    QString PatientRecord;

    ui::Control<QLabel> lblCaption_0 {this, "lblCaption_0"};
    ui::Control<QLabel> lblCaption_1 {this, "lblCaption_1"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QCheckBox> chkCurrent {this, "chkCurrent"};
    ui::Control<ui::ComboBox> cmbSearch {this, "cmbSearch"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    // Enter reloads the list.
    void txtSearch_KeyPress(int &keyAscii);
    // Down goes to the list's first row.
    void txtSearch_KeyDown(int &keyCode, int shift);
    void chkCurrent_Click();
    // Chooses the current row while Select is enabled.
    void grdTable_DblClick();
    // Enter on the list acts as a double-click.
    void grdTable_KeyPress(int &keyAscii);

protected:
    PatientPicker();

    // Fills the list from the search box, the search kind and the check box.
    virtual void loadList() = 0;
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
    // The part of the load both pickers run: search kinds, search text.
    void Form_Load() override;
    void Form_Activate() override;
};

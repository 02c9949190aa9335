// The search-list window: a search box with its search kind, the rows a search finds in a list, and
// Select and Close. Enter in the search box searches, Down goes to the list, Enter or a double-click on
// the list chooses while Select is enabled. The in-patient list, the billed-patient search, the cash
// receipts list, the cancellation search and the result patient lists are this window; each says what
// a search runs and what Select does, and lays its heading and rows out with the helpers below. (The
// patient pickers, whose choice a caller reads, are pick lists: lookup/PatientPicker.)
//
// The differences between them that are meant, and kept as configuration (Rules) or in each window's
// own handlers:
// - the cash receipts list and the cancellation search show lines to act on, so Down waits for one
//   (`downWaitsForRows`, with hasRows()); the patient lists may be searched into at once and Down
//   always reaches row 1 (their empty row when nothing is listed yet);
// - the cancellation search keeps Select enabled and refuses it with a message while no line is
//   chosen; the other lists enable Select only while a search found rows;
// - the message a search that finds nothing gives, the heading and where the search row lies, and
//   what Select opens.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>

class QHBoxLayout;
class QVBoxLayout;

// Adds "Search", the search kind and the search box (typed in capitals) to row, binding the two
// controls given; answers the search box. Every patient list's search row.
ui::TextBox *addSearchRow(QHBoxLayout *row, QWidget *content, ui::Control<ui::ComboBox> &kind,
                          ui::Control<ui::TextBox> &box);

class SearchListForm : public ui::Form
{
    Q_OBJECT

public:
    ui::Control<ui::ComboBox> cmbSearch {this, "cmbSearch"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    // Enter searches.
    void txtSearch_KeyPress(int &keyAscii);
    // Down goes to the list's first row (and the focus with it while the list is shown).
    void txtSearch_KeyDown(int &keyCode, int shift);
    // Chooses the current row while Select is enabled.
    void grdTable_DblClick();
    // Enter on the list acts as a double-click.
    void grdTable_KeyPress(int &keyAscii);
    virtual void cmdSelect_Click() = 0;
    // Closes the window.
    virtual void cmdClose_Click();

protected:
    struct Rules
    {
        bool downWaitsForRows = false; // Down leaves the search box only while hasRows()
    };

    SearchListForm();
    explicit SearchListForm(Rules rules);

    // What Enter in the search box runs.
    virtual void search() = 0;
    // Whether the list holds a row to choose: while Select is enabled, unless the window says otherwise.
    virtual bool hasRows();

    // Binds grdTable in a "Patient List" frame that takes the spare height of layout.
    ui::FlexGrid *addList(QVBoxLayout *layout, QWidget *content);
    // Adds "Search", the search kind and the search box (typed in capitals) to row.
    ui::TextBox *addSearch(QHBoxLayout *row, QWidget *content);
    // Adds Select and Close to row.
    void addSelectClose(QHBoxLayout *row, QWidget *content);
    // Tab goes from the search box to the list, Select, Close and the search kind; then connects the
    // controls to their handlers. The last step of a window's setupUi.
    void finishSearchList();

private:
    Rules m_rules;
};

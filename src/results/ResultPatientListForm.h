// The list frame of the two result patient lists: find a patient by a typed text, then open that
// patient's exam list in the list's mode. frmRequestMaster and frmResultMaster configure it.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "results/ResultPatientList.h"

#include <QLabel>
#include <QPushButton>

class ResultPatientListForm : public ui::Form
{
    Q_OBJECT

public:
    // Set by the main window before the show: "R" or "C".
    QString FormMode;

    ui::Control<QLabel> Label1 {this, "Label1"};
    ui::Control<QLabel> Label2 {this, "Label2"};
    ui::Control<ui::ComboBox> cmbSearch {this, "cmbSearch"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void txtSearch_KeyPress(int &keyAscii);
    void txtSearch_KeyDown(int &keyCode, int shift);
    void grdTable_DblClick();
    void grdTable_KeyPress(int &keyAscii);
    void cmdSelect_Click();
    void cmdClose_Click();

    // Clears the patient grid and sets its column widths.
    void FormatPatientGrid();

protected:
    ResultPatientListForm(const QString &caption, ResultPatientList list);

    void setupUi(QWidget *content) override;
    void Form_Load() override;
    // The mode the exam list is given.
    virtual QString examListMode() const = 0;

private:
    void search();
    // The four patient columns' titles in the header row.
    void showColumnTitles();

    QString m_caption;
    ResultPatientList m_list;
    QString m_hospNum; // the patient selected last
};

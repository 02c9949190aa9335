// The cancellation search: finds the charged request lines by last name, hospital, admission or
// reference number and hands the chosen one to the cancellation window. After a cancellation it
// starts afresh with the text it was searching for.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class frmCancelRequest : public ui::Form
{
    Q_OBJECT

public:
    frmCancelRequest();

    // Shows the search window modally (the default instance) and shows it anew after each
    // cancellation, until the user closes it.
    static void Open();

    ui::Control<QLabel> lblBanner {this, "lblBanner"};
    ui::Control<ui::ComboBox> cmbSearch {this, "cmbSearch"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<QPushButton> cmdSearch {this, "cmdSearch"};
    ui::Control<QGroupBox> fraResults {this, "fraResults"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};
    ui::Control<QLabel> Label4 {this, "Label4"};

    void txtSearch_KeyPress(int &keyAscii);
    void txtSearch_KeyDown(int &keyCode, int shift);
    void cmdSearch_Click();
    void cmdSelect_Click();
    void grdTable_DblClick();
    void grdTable_KeyPress(int &keyAscii);
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    void FormatCancelGrid();
    // The request number of a found line (grid column 15); empty when the row holds none.
    QString selectedKey(int row);

    // The reference of the request last selected; the line query reads that request's lines.
    QString m_refNum;
    // Set when a cancellation ended: the window closes and opens again with this search text.
    bool m_reopen = false;
    QString m_reopenText;
};

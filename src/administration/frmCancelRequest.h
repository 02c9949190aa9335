// The cancellation search: finds the charged request lines by last name, hospital, admission or
// reference number and hands the chosen one to the cancellation window. After a cancellation it
// starts afresh: the last-name kind and an empty search box.
#pragma once

#include "lookup/SearchListForm.h"

#include <QGroupBox>
#include <QLabel>

class frmCancelRequest : public SearchListForm
{
    Q_OBJECT

public:
    frmCancelRequest();

    // Shows the search window modally (the default instance) and shows it anew after each
    // cancellation, until the user closes it.
    static void openModal();

    ui::Control<QLabel> lblBanner {this, "lblBanner"};
    ui::Control<QPushButton> cmdSearch {this, "cmdSearch"};
    ui::Control<QGroupBox> fraResults {this, "fraResults"};
    ui::Control<QLabel> Label4 {this, "Label4"};

    void cmdSearch_Click();
    void cmdSelect_Click() override;

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void search() override { cmdSearch_Click(); }
    // A line of the list is shown.
    bool hasRows() override { return !selectedKey(1).isEmpty(); }

private:
    void FormatCancelGrid();
    // The request number of a found line (grid column 15); empty when the row holds none.
    QString selectedKey(int row);

    // The reference of the request last selected; the line query reads that request's lines.
    QString m_refNum;
    // Set when a cancellation ended: the window closes and opens again, afresh.
    bool m_reopen = false;
};

// The receipt and charge-slip inquiry: what was issued under an official receipt number or a
// charge-slip number. It reads only.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/TextBox.h"

#include <QGroupBox>
#include <QPushButton>

class frmVerification : public ui::Form
{
    Q_OBJECT

public:
    // The two kinds of number, as the option buttons are indexed.
    enum { ReceiptNumber = 0, ChargeSlipNumber = 1 };

    frmVerification();

    ui::OptionGroup Option1 {this, QStringLiteral("Option1")};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<QPushButton> cmdSearch {this, "cmdSearch"};
    ui::Control<QGroupBox> fraIssued {this, "fraIssued"};
    ui::Control<ui::ListView> lvwIssued {this, "lvwIssued"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void cmdSearch_Click();
    void txtSearch_KeyPress(int &keyAscii);
    void txtSearch_GotFocus();
    void txtSearch_LostFocus();
    void cmdClose_Click();

    // The search box's background for a focus state: cyan while it has the focus (1), the system's
    // window background otherwise.
    static quint32 HighlightSearchBox(int state);

protected:
    void setupUi(QWidget *content) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The pending prepaid requests of the department, read at opening and again whenever the request form
// of the one picked closes. When none is pending the window says so and closes.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QPushButton>

class frmPrepaidRequest : public ui::Form
{
    Q_OBJECT

public:
    frmPrepaidRequest();

    ui::Control<QLabel> lblHeader {this, "lblHeader"};
    ui::Control<ui::FlexGrid> grdPendingList {this, "grdPendingList"};
    ui::Control<QPushButton> cmdPending {this, "cmdPending"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void grdPendingList_DblClick();
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    void loadPendingList();
    void FormatPendingGrid();
};

// The patients with deposits: the open deposits on record, for reading only.
#pragma once

#include "outpatient/PendingListGrid.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QPushButton>
#include <memory>

class frmListDeposits : public ui::Form
{
    Q_OBJECT

public:
    frmListDeposits();

    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> btnClose {this, "btnClose"};

    void btnClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    std::unique_ptr<PendingListGrid> m_list;
};

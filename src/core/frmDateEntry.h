// The "Date Entry" dialog of the fee and commission reports: writes gStartDate and gEndDate, or
// "CANCEL" into gStartDate when it is left without Ok.
#pragma once

#include "core/ReportDateDialog.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlArray.h"

#include <QPushButton>

class frmDateEntry : public ReportDateDialog
{
    Q_OBJECT

public:
    frmDateEntry();

    ui::Control<ui::DatePicker> dtStart {this, "dtStart"};
    ui::Control<ui::DatePicker> dtEnd {this, "dtEnd"};
    // 0 "&Ok", 1 "&Cancel".
    ui::ControlArray<QPushButton> cmdDate {this, QStringLiteral("cmdDate")};

    void cmdDate_Click(int Index);

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
};

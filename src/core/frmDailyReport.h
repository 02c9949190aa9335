// The "Daily Transaction Report" dialog: two dates and the patient option of the audit report;
// writes gStartDate, gEndDate and gReportOption, or "CANCEL" into gStartDate.
#pragma once

#include "core/ReportDateDialog.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlArray.h"

#include <QGroupBox>
#include <QPushButton>

class frmDailyReport : public ReportDateDialog
{
    Q_OBJECT

public:
    frmDailyReport();

    ui::Control<ui::DatePicker> dtpReportDate {this, "dtpReportDate"};
    ui::Control<ui::DatePicker> dtpEndDate {this, "dtpEndDate"};
    ui::Control<QGroupBox> fraOptions {this, "fraOptions"};
    // 0 "&IN Patients", 1 "&OUT Patients", 2 "&CASH Patients", 3 "&ALL Patients", 4 "E&xit".
    ui::ControlArray<QPushButton> cmdOptions {this, QStringLiteral("cmdOptions")};

    void cmdOptions_Click(int Index);

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
};

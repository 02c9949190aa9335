// The date-range dialog of the reports: a start and an end date, Enter or Close.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QPushButton>

class frmReportDate : public ui::Form
{
    Q_OBJECT

public:
    frmReportDate();

    // Read by the caller after the dialog closed: the two dates as short-date texts, and whether
    // it was left without Enter.
    QString startdate;
    QString enddate;
    bool Cancel = false;

    ui::Control<ui::DatePicker> dtStart {this, "dtStart"};
    ui::Control<ui::DatePicker> dtEnd {this, "dtEnd"};
    ui::Control<QLabel> Label2 {this, "Label2"};
    ui::Control<QPushButton> cmdEnter {this, "cmdEnter"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void cmdEnter_Click();
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
};

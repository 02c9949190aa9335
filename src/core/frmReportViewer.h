// The report viewer window: one viewer filling the window, showing gReport at the page's width; a
// new instance for every report shown; Escape closes it.
#pragma once

#include "platform/report/ReportView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

class frmReportViewer : public ui::Form
{
    Q_OBJECT

public:
    frmReportViewer();

    // Whether the group tree is shown and may be toggled; set before the window is shown.
    bool ShowGroupTree = false;

    ui::Control<report::ReportView> CRViewer1 {this, "CRViewer1"};

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    // Escape closes the viewer.
    void Form_KeyDown(int &keyCode, int shift) override;
};

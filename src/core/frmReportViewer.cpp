// The report viewer window.
#include "core/frmReportViewer.h"

#include "core/Globals.h"
#include "platform/ui/KeyCodes.h"

#include <QVBoxLayout>

frmReportViewer::frmReportViewer()
{
    resize(1000, 760);
    setKeyPreview(true);
}

void frmReportViewer::setupUi(QWidget *content)
{
    // The viewer sits at the window's top left corner and takes its whole inner size.
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1.bind(new report::ReportView(content)));
    // Room for the tool bar and a readable part of the page.
    content->setMinimumSize(480, 360);
}

void frmReportViewer::Form_Load()
{
    CRViewer1->setReportSource(gReport);
    CRViewer1->setZoom(report::ReportView::FitWidth);
    CRViewer1->setDisplayGroupTree(ShowGroupTree);
    CRViewer1->setEnableGroupTree(ShowGroupTree);
    CRViewer1->viewReport();
}

void frmReportViewer::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyEscape) {
        keyCode = 0;
        unload();
    }
}

void frmReportViewer::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    gReport.reset();
}

// The date-range dialog of the reports.
#include "core/frmReportDate.h"

#include "core/ReportDateDialog.h"
#include "platform/clock/Clock.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

frmReportDate::frmReportDate()
{
    resetOnLoad(startdate);
    resetOnLoad(enddate);
    resetOnLoad(Cancel);
}

void frmReportDate::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Reports: Date Range"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Report Date"), content), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Start Date :"), content), 1, 0);
    grid->addWidget(dtStart.bind(new ui::DatePicker(content)), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Report Date"), content), 2, 1);
    grid->addWidget(Label2.bind(new QLabel(QStringLiteral("End Date :"), content)), 3, 0);
    grid->addWidget(dtEnd.bind(new ui::DatePicker(content)), 3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdEnter.bind(new QPushButton(QStringLiteral("&Enter"), content)));
    buttons->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content)));

    auto *layout = new QVBoxLayout(content);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Close reads no date: it acts with a date typed that does not exist.
    ui::setCommitsCellEditor(cmdClose.peek(), false);
    setDefaultButton(cmdEnter.peek());
    setEscapeCloses(true);

    connect(cmdEnter.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmReportDate::cmdEnter_Click));
    connect(cmdClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmReportDate::cmdClose_Click));
}

void frmReportDate::Form_Load()
{
    dtStart->setValue(platform::today());
    dtEnd->setValue(platform::today());
    // Closing the dialog any other way than Enter cancels it.
    Cancel = true;
}

void frmReportDate::cmdEnter_Click()
{
    // Asking one date (the end date hidden), there is no range to check.
    if (!dtEnd->isHidden() && !reportRangeInOrder(dtStart->Value(), dtEnd->Value())) {
        return;
    }
    startdate = dtStart->Text();
    enddate = dtEnd->Text();
    Cancel = false;
    unload();
}

void frmReportDate::cmdClose_Click()
{
    Cancel = true;
    unload();
}

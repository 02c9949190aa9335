// The patients with deposits.
#include "outpatient/frmListDeposits.h"

#include "core/Globals.h"
#include "outpatient/PendingWork.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QList<int> DepositWidths {100, 3500, 1100, 1500, 2500, 800, 2000, 1200, 900, 800, 900, 1000};

} // namespace

frmListDeposits::frmListDeposits()
{
    // The empty title leaves the window without a caption text; the heading label inside names the
    // list.
    setWindowTitle(QString());
}

void frmListDeposits::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *heading = new QLabel(QStringLiteral("List of Patients with Deposits"), content);
    heading->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(heading);
    auto *frame = new QGroupBox(QStringLiteral("List of Deposits"), content);
    auto *frameLayout = new QVBoxLayout(frame);
    // The grid bound to grdTable is the same widget m_list wraps, so the control member and the
    // list reach one grid.
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(frame));
    frameLayout->addWidget(grid);
    // Stretch factor 1 gives the framed list all extra height on resize, while the heading and the
    // button row keep their size.
    layout->addWidget(frame, 1);
    m_list = std::make_unique<PendingListGrid>(*grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose.bind(new QPushButton(QStringLiteral(" &Close"), content)));
    layout->addLayout(buttons);
    resize(900, 420);
    connect(btnClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmListDeposits::btnClose_Click));
}

// The procedure's own column names are the titles; the first twelve columns get their widths.
void frmListDeposits::Form_Load()
{
    // Each load queries the deposits afresh; nothing from an earlier load is kept apart from what
    // the grid shows.
    db::Recordset rows = PendingWork(*gConnection).deposits();
    m_list->show(rows, QString(), DepositWidths);
    // Closed once show returns, as nothing below reads the rows again.
    rows.Close();
}

void frmListDeposits::btnClose_Click()
{
    unload();
}

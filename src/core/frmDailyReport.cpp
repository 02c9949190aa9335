// The "Daily Transaction Report" dialog.
#include "core/frmDailyReport.h"

#include "core/Globals.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Captions are listed by button index. The & marks each button's access key, so Alt+I, Alt+O,
// Alt+C, Alt+A and Alt+X press them.
const char *const OptionCaptions[] = {"&IN Patients", "&OUT Patients", "&CASH Patients", "&ALL Patients", "E&xit"};
// These are indexes into OptionCaptions; ExitOption is also the last index the setup loop creates.
constexpr int AllPatientsOption = 3;
constexpr int ExitOption = 4;
} // namespace

frmDailyReport::frmDailyReport()
{
    // Given once: the array reaches the buttons that every load creates.
    cmdOptions.on(&QPushButton::clicked, ui::guarded(this, [this](int index, bool) { cmdOptions_Click(index); }));
}

void frmDailyReport::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Daily Transaction Report"));
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Start Date:"), content), 0, 0);
    dates->addWidget(dtpReportDate.bind(new ui::DatePicker(content)), 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("End Date:"), content), 1, 0);
    dates->addWidget(dtpEndDate.bind(new ui::DatePicker(content)), 1, 1);

    QGroupBox *frame = fraOptions.bind(new QGroupBox(QStringLiteral("Report Options"), content));
    auto *options = new QVBoxLayout(frame);
    // Creates buttons 0 through 4, so a button's array index is the option number written to
    // gReportOption.
    for (int index = 0; index <= ExitOption; ++index) {
        options->addWidget(cmdOptions.adopt(index, new QPushButton(QString::fromLatin1(OptionCaptions[index]), frame)));
    }

    auto *layout = new QVBoxLayout(content);
    layout->addLayout(dates);
    layout->addWidget(frame);
    // Exit reads no date: it acts with a date typed that does not exist.
    ui::setCommitsCellEditor(cmdOptions(ExitOption), false);
    // Enter runs the report for all patients.
    setDefaultButton(cmdOptions(AllPatientsOption));
}

void frmDailyReport::Form_Load()
{
    startPickers(dtpReportDate.get(), dtpEndDate.get());
}

void frmDailyReport::cmdOptions_Click(int Index)
{
    // Only the report options must pass rangeInOrder. Exit skips it, so it closes whatever the
    // dates hold.
    if (Index != ExitOption && !rangeInOrder()) {
        return;
    }
    // Dates are written even for Exit, and gReportOption is the index as text: ALL Patients writes
    // "3" and Exit writes "4".
    gStartDate = dtpReportDate->Text();
    gEndDate = dtpEndDate->Text();
    gReportOption = QString::number(Index);
    if (Index == ExitOption) {
        // Exit overwrites the start date just read with CANCEL, which is how a cancel is told
        // apart from a report choice.
        gStartDate = QStringLiteral("CANCEL");
    }
    // Both paths reach choose only after all three globals are set.
    choose();
}

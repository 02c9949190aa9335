// The exam list of one patient and its dispatch to the result forms.
#include "results/frmResult.h"

#include "core/Globals.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitCursor.h"
#include "results/ResultFormKind.h"
#include "results/ResultOpening.h"
#include "results/frmResultEntry.h"
#include "results/frmResultEntryGFR.h"
#include "results/frmResultEntryMPI.h"
#include "results/frmResultRadioImmuno.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// These are the grid columns the select reads: the format string in Init_Grid puts Request# at
// column 1 and Code at column 3, with column 0 an untitled margin.
constexpr int RequestColumn = 1;
constexpr int CodeColumn = 3;

const QString MessageTitle = QStringLiteral("Message");

} // namespace

frmResult::frmResult()
{
    setWindowTitle(QStringLiteral("Result"));
}

void frmResult::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    const QFont titleFont(QStringLiteral("Arial"), 14, QFont::Bold);
    for (ui::Control<QLabel> *title : {&lblTitle1, &lblTitle2}) {
        QLabel *label = title->bind(new QLabel(QStringLiteral("Result Entry"), content));
        label->setFont(titleFont);
        label->setStyleSheet(QStringLiteral("color: #000080;"));
    }
    // The two titles lie one over the other as a shadowed heading; one shows.
    lblTitle2->hide();
    // Only the first title enters the layout; the second stays a hidden child of the content
    // widget.
    layout->addWidget(lblTitle1.get());
    QLabel *name = lblName.bind(new QLabel(QStringLiteral("Patient's Name"), content));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    name->setFont(nameFont);
    layout->addWidget(name);

    auto *frame = new QGroupBox(QStringLiteral("Patient List"), content);
    auto *frameLayout = new QVBoxLayout(frame);
    ui::FlexGrid *grid = grdTable.bind(new ui::FlexGrid(frame));
    frameLayout->addWidget(grid);
    // Stretch 1 gives the patient list frame all the height that the titles and buttons leave.
    layout->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *select = cmdSelect.bind(new QPushButton(QStringLiteral("&Select"), content));
    QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content));
    buttons->addWidget(select);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(720, 400);
    grid->setFocus();

    connect(select, &QPushButton::clicked, this, ui::guarded(this, &frmResult::cmdSelect_Click));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmResult::cmdClose_Click));
    connect(grid, &ui::FlexGrid::DblClick, this, ui::guarded(this, &frmResult::grdTable_DblClick));
    connect(grid, &ui::FlexGrid::KeyPress, this, ui::guarded(this, &frmResult::grdTable_KeyPress));
}

void frmResult::Init_Grid()
{
    // There are eight widths for the eight columns set below; the format string makes seven, so
    // the eighth column, 5 wide, has no heading.
    static const QList<int> widths {100, 1000, 1100, 900, 2500, 1100, 1100, 5};
    ui::FlexGrid *grid = grdTable.get();
    grid->Clear();
    grid->setFormatString(QStringLiteral(" | Request# | Exam Date | Code | Exam | ResultDate |FileNumber "));
    grid->setCols(int(widths.size()));
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColWidth(column, widths[column]);
    }
}

void frmResult::cmdSelect_Click()
{
    ui::FlexGrid *grid = grdTable.get();
    // A blank Request# cell returns before RequestNum or anything else changes.
    const QString requestNum = grid->TextMatrix(grid->Row(), RequestColumn).trimmed();
    if (requestNum.isEmpty()) {
        return; // no exam on view
    }
    // RequestNum is stored before any loader runs, since loadResultForm reads it for the request
    // lookup and its messages.
    RequestNum = requestNum;
    const QString examCode = grid->TextMatrix(grid->Row(), CodeColumn).trimmed();
    QString formType;
    {
        // The hourglass lives only for the catalogue look-up and is gone before any message or
        // form appears.
        ui::WaitCursor hourglass;
        formType = examFormType(*gConnection, examCode);
    }
    // Each kind but Therapy goes to its loader; Therapy only shows a message, and this list stays
    // open.
    switch (resultFormKindOf(formType)) {
    case ResultFormKind::Renal:
        LoadResultEntryGFR();
        break;
    case ResultFormKind::RadioImmunoassay:
        LoadResultRadioImmuno();
        break;
    case ResultFormKind::Therapy:
        ui::message(QStringLiteral("No result form are available for theraphy."));
        break;
    case ResultFormKind::Perfusion:
        LoadResultEntryMPI();
        break;
    case ResultFormKind::General:
        LoadResultEntry();
        break;
    }
}

void frmResult::grdTable_DblClick()
{
    cmdSelect_Click();
}

void frmResult::grdTable_KeyPress(int &keyAscii)
{
    // Enter selects the same way a double click does; zeroing keyAscii marks the key as handled.
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        cmdSelect_Click();
    }
}

void frmResult::cmdClose_Click()
{
    unload();
}

void frmResult::LoadResultEntry()
{
    loadResultForm(ui::DefaultInstance<frmResultEntry>());
}

void frmResult::LoadResultEntryGFR()
{
    loadResultForm(ui::DefaultInstance<frmResultEntryGFR>());
}

void frmResult::LoadResultRadioImmuno()
{
    loadResultForm(ui::DefaultInstance<frmResultRadioImmuno>());
}

void frmResult::LoadResultEntryMPI()
{
    loadResultForm(ui::DefaultInstance<frmResultEntryMPI>());
}

void frmResult::loadResultForm(ResultForm &form)
{
    // Only entry ("R") and cancellation ("C") go on; any other mode returns before the database is
    // read, with no message.
    if (FormMode != QLatin1String("R") && FormMode != QLatin1String("C")) {
        return;
    }
    const bool cancellation = FormMode == QLatin1String("C");
    ResultOpening opening;
    {
        ui::WaitCursor hourglass;
        // The form's configuration picks which statement reads the saved result, according to
        // whether this is a cancellation.
        opening
            = ResultOpening::read(*gConnection, FormMode, RequestNum, form.config().savedStatementFor(cancellation));
    }
    // NotAMode returns silently; a missing request, or no saved result to cancel, gets a message
    // and leaves the list open.
    switch (opening.outcome()) {
    case ResultOpening::Outcome::NotAMode:
        return;
    case ResultOpening::Outcome::NoRequest:
        ui::message(QStringLiteral("Request No. %1 was not found.").arg(RequestNum), ui::Buttons::OK,
                    ui::Icon::Exclamation, MessageTitle);
        return;
    case ResultOpening::Outcome::NothingToCancel:
        ui::message(QStringLiteral("There is no saved result to cancel."), ui::Buttons::OK, ui::Icon::Information,
                    MessageTitle);
        return;
    case ResultOpening::Outcome::Open:
        break;
    }
    // The form is filled from the read result before it is shown, so it opens with the request's
    // data in place.
    form.open(opening, RequestNum);
    unload();
    ui::showModal(form);
}

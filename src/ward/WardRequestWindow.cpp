// The ward request window.
#include "ward/WardRequestWindow.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "ward/WardEntryGrid.h"
#include "ward/WardRequestKind.h"
#include "ward/WardRequestSave.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const QString MessageTitle = QStringLiteral("Message");
// Converted to pixels with ui::toPixels, like the grid's designed width.
constexpr int GridHeight = 3600; // twips

// "Not saved, incomplete: line 3 (no Freq., Quantity), line 5 (no Quantity)."
QString incompleteText(const QList<WardEntryGrid::IncompleteLine> &lines)
{
    QStringList parts;
    for (const WardEntryGrid::IncompleteLine &line : lines) {
        parts << QStringLiteral("line %1 (no %2)").arg(line.number).arg(line.missing.join(QStringLiteral(", ")));
    }
    return QStringLiteral("Not saved, incomplete: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace

WardRequestWindow::WardRequestWindow(const WardRequestKind &kind)
    : m_kind(kind)
{
    setWindowTitle(kind.caption);
    // Key preview lets Form_KeyDown see F3 before the focused control does.
    setKeyPreview(true);
    // An entry window: every opening starts without a patient.
    resetOnUnload(m_patient);
}

void WardRequestWindow::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);

    auto *top = new QHBoxLayout;
    auto *info = new QGroupBox(QStringLiteral("Patient's Info"), content);
    auto *fields = new QGridLayout(info);
    const auto addField
        = [info, fields](ui::Control<ui::TextBox> &control, const QString &label, int row, int col, int span) {
              ui::TextBox *box = control.bind(new ui::TextBox(info));
              auto *caption = new QLabel(label, info);
              caption->setBuddy(box);
              fields->addWidget(caption, row, col);
              fields->addWidget(box, row, col + 1, 1, span);
              return box;
          };
    ui::TextBox *name = addField(txtPName, QStringLiteral("Patient Name "), 0, 0, 3);
    // Typed names are upper-cased and capped at the name-search width.
    name->setKeyRules(ui::KeyRule::UpperCase);
    name->setMaxLength(ColumnWidths::NameSearch);
    // Filled by the patient choice only: what the save sends is the chosen patient's.
    for (ui::TextBox *shown : {addField(txtHospNum, QStringLiteral("Hosp. No. "), 1, 0, 1),
                               addField(txtIdNum, QStringLiteral("Adm. No. "), 1, 2, 1),
                               addField(txtRoomNo, QStringLiteral("Room No. "), 2, 0, 1),
                               addField(txtAgeSex, QStringLiteral("Age/ Sex "), 2, 2, 1)}) {
        shown->setReadOnly(true);
        // Without focus, Tab skips these boxes and the cursor never lands in them.
        shown->setFocusPolicy(Qt::NoFocus);
    }
    top->addWidget(info, 1);

    auto *types = new QGroupBox(QStringLiteral("Patient Type"), content);
    auto *typeColumn = new QVBoxLayout(types);
    // The radio buttons take the optType indexes 1 and 2, which txtPName_KeyPress reads back.
    typeColumn->addWidget(optType.adopt(OptOpdPatients, new QRadioButton(QStringLiteral("&OPD Patients"), types)));
    typeColumn->addWidget(
        optType.adopt(OptConfinedPatients, new QRadioButton(QStringLiteral("&Confined Patients"), types)));
    top->addWidget(types);
    layout->addLayout(top);

    // The grid and its floating editor share one parent: the "Item List" frame, or a plain panel.
    QWidget *items = m_kind.itemListFrame ? fmeItemList.bind(new QGroupBox(QStringLiteral("Item List"), content))
                                          : new QWidget(content);
    auto *itemLayout = new QVBoxLayout(items);
    ui::FlexGrid *grid = mshflexEntry.bind(new ui::FlexGrid(items));
    // The designed size is the least the grid takes and the one its column widths are reckoned from
    // at load; a larger window gives the grid the room.
    const QSize designed(ui::toPixels(WardEntryGrid::GridWidth), ui::toPixels(GridHeight));
    grid->setMinimumSize(designed);
    grid->resize(designed);
    itemLayout->addWidget(grid, 1);
    // The editor is left out of the layout, so the layout never moves or sizes it over the grid.
    ui::TextBox *editor = txtEntry.bind(new ui::TextBox(items));
    QLabel *prompt = lblMessage.bind(new QLabel(items));
    itemLayout->addWidget(prompt);
    layout->addWidget(items, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto &[index, caption] :
         {std::pair {int(CmdSave), "&Save"}, {int(CmdCancel), "&Cancel"}, {int(CmdDelete), "&Delete"}}) {
        // Each button's index in cmdMedOption is its Cmd value, which cmdMedOption_Click switches
        // on.
        buttons->addWidget(cmdMedOption.adopt(index, new QPushButton(QString::fromLatin1(caption), content)));
    }
    // Cancel drops the lines; Delete removes the line under the editor, whatever is typed there.
    ui::setCommitsCellEditor(cmdMedOption(CmdCancel), false);
    ui::setCommitsCellEditor(cmdMedOption(CmdDelete), false);
    layout->addLayout(buttons);

    // Both callbacks read m_patient when called, not now: the grid sees a patient chosen later,
    // and gets an empty admission number and false while none is chosen.
    m_entry = new WardEntryGrid(this, grid, editor, prompt, m_kind,
                                {[this] { return m_patient ? m_patient->idNum : QString(); },
                                 [this] {
                                     return m_patient && m_patient->outPatient;
                                 }},
                                content);

    connect(name, &ui::TextBox::KeyPress, this, ui::guarded(this, &WardRequestWindow::txtPName_KeyPress));
    cmdMedOption.on(&QPushButton::clicked,
                    [this](int index, bool) { ui::runHandler(this, [&] { cmdMedOption_Click(index); }); });
}

void WardRequestWindow::Form_Load()
{
    // The patient is dropped before the grid is laid out, Confined is set as the default type, and
    // the entry stays locked until a patient is accepted.
    m_patient.reset();
    m_entry->layOut();
    optType.setValue(OptConfinedPatients, true);
    lockEntry(true);
    // The clerk starts with the patient's name.
    txtPName->setFocus();
}

void WardRequestWindow::lockEntry(bool locked)
{
    // With the frame, disabling it disables the grid and editor inside it, and Save too; without
    // it, the grid and editor are disabled directly and Save stays enabled, where SaveRequest
    // answers that there is nothing to save because no patient is held while locked.
    if (m_kind.itemListFrame) {
        fmeItemList->setEnabled(!locked);
        cmdMedOption(CmdSave)->setEnabled(!locked);
    } else {
        mshflexEntry->setEnabled(!locked);
        txtEntry->setEnabled(!locked);
    }
}

bool WardRequestWindow::entryLocked() const
{
    // Qt reports a child of a disabled frame as disabled, so this holds for both layouts; a grid
    // not yet created counts as locked.
    const QWidget *grid = mshflexEntry.peek();
    return !grid || !grid->isEnabled();
}

void WardRequestWindow::txtPName_KeyPress(int &keyAscii)
{
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    // Zeroing the key swallows the Enter so the box does not act on it.
    keyAscii = 0;
    bool accepted = false;
    if (optType.Value(OptOpdPatients)) {
        accepted = SelectOpdPatient();
    } else if (optType.Value(OptConfinedPatients)) {
        accepted = SelectConfinedPatient();
    } else {
        ui::message(QStringLiteral("Please select Patient Classification."), ui::Buttons::OK, ui::Icon::Information,
                    MessageTitle);
        return;
    }
    if (accepted) {
        // Unlocked first, so the grid and its editor are enabled before the current cell is
        // entered.
        lockEntry(false);
        // The price of a line may depend on the patient.
        m_entry->repriceLines();
        m_entry->enterCurrentCell();
    }
}

bool WardRequestWindow::SelectConfinedPatient()
{
    // A fresh selection per lookup, on the shared connection, searching by the name as typed.
    return take(WardPatientSelection(*gConnection, m_kind).selectConfined(txtPName->text()));
}

bool WardRequestWindow::SelectOpdPatient()
{
    return take(WardPatientSelection(*gConnection, m_kind).selectOutPatient(txtPName->text()));
}

// A refused patient clears the fields and locks the grid, so nothing is saved for anyone.
bool WardRequestWindow::take(const WardPatientSelection::Outcome &outcome)
{
    if (outcome.refusal) {
        m_patient.reset();
        showPatient(WardPatient {});
        // The editor leaves its cell before its text is cleared and the entry is locked.
        m_entry->editors().leaveCell();
        txtEntry->clear();
        lockEntry(true);
        ui::message(outcome.refusal->text, ui::Buttons::OK, outcome.refusal->icon, outcome.refusal->title);
        txtPName->setFocus();
        return false;
    }
    // Neither a refusal nor a patient: the previous patient, the fields and the lock state stay as
    // they were.
    if (!outcome.patient) {
        return false;
    }
    m_patient = outcome.patient;
    showPatient(*m_patient);
    return true;
}

void WardRequestWindow::showPatient(const WardPatient &patient)
{
    txtHospNum->setText(patient.hospNum);
    txtIdNum->setText(patient.idNum);
    txtPName->setText(patient.name);
    txtRoomNo->setText(patient.room);
}

void WardRequestWindow::cmdMedOption_Click(int index)
{
    switch (index) {
    case CmdSave:
        SaveRequest();
        break;
    case CmdCancel:
        unload();
        break;
    case CmdDelete:
        m_entry->deleteCurrentLineAsked();
        break;
    default:
        break;
    }
}

void WardRequestWindow::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode != ui::vbKeyF3) {
        return;
    }
    // F3 is consumed here whether or not a row is deleted.
    keyCode = 0;
    // A locked grid keeps its lines as they are.
    if (!entryLocked()) {
        m_entry->DeleteRow(mshflexEntry->Row());
    }
}

void WardRequestWindow::SaveRequest()
{
    // Both lists are taken before the check, so a save refused for lack of complete lines can
    // still name the incomplete ones.
    const QList<WardEntryGrid::Line> lines = m_entry->completeLines();
    const QList<WardEntryGrid::IncompleteLine> incomplete = m_entry->incompleteLines();
    if (!m_patient || lines.isEmpty()) {
        QString text = QStringLiteral("There is nothing to save.");
        // Without a patient the incomplete lines are not listed, only that there is nothing to
        // save.
        if (m_patient && !incomplete.isEmpty()) {
            text += QLatin1Char('\n') + incompleteText(incomplete);
        }
        ui::message(text, ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        return;
    }

    WardRequestSave::Request request;
    request.hospNum = m_patient->hospNum;
    request.idNum = m_patient->idNum;
    // Out-patients are sent as "O", confined patients as "I".
    request.patientType = m_patient->outPatient ? QStringLiteral("O") : QStringLiteral("I");
    request.requestType = m_kind.requestType;
    request.doctorCode = m_patient->doctorCode;
    request.employeeCode = gSession->employeecode();
    request.department = gRevenueID;
    // Only complete lines are sent.
    request.lines = lines;

    WardRequestSave::Result result;
    try {
        // The wait cursor lives for the try block only, so it is gone before any message appears.
        ui::WaitCursor hourglass;
        result = WardRequestSave(*gConnection).save(request);
    } catch (const std::exception &error) {
        // The save's transaction is rolled back by now; the window keeps the patient and the lines.
        ui::message(QStringLiteral("Error While Saving Pharmacy Requests  ") + QString::fromUtf8(error.what()));
        return;
    }
    // A save of every line closes without a word; lines left out are named first.
    if (!incomplete.isEmpty()) {
        const QString text = result.linesSaved == 1 ? QStringLiteral("1 request line saved.")
                                                    : QStringLiteral("%1 request lines saved.").arg(result.linesSaved);
        ui::message(text + QLatin1Char('\n') + incompleteText(incomplete), ui::Buttons::OK, ui::Icon::Information,
                    MessageTitle);
    }
    unload();
}

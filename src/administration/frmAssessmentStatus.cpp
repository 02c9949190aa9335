// The cash assessment status window.
#include "administration/frmAssessmentStatus.h"

#include "core/ColumnWidths.h"
#include "core/Globals.h"
#include "inpatient/ChargeSlipPrint.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString MessageTitle = QStringLiteral("Message");
// Keys under which setupUi registers the three standing marks with the list; iconOf turns a line's
// standing into one of them and showStanding puts it on the item.
const QString PaidIcon = QStringLiteral("paid");
const QString PendingIcon = QStringLiteral("pending");
const QString RevokedIcon = QStringLiteral("revoke");

// A 16 x 16 round mark of a colour, for the list's standing icons.
QPixmap standingMark(const QColor &color)
{
    QPixmap mark(16, 16);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(140));
    painter.setBrush(color);
    // The disc sits 2.5 pixels in from each edge, so the 11-pixel circle and its darker outline
    // stay inside the 16-pixel square.
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return mark;
}

QString iconOf(AssessmentLine::Standing standing)
{
    switch (standing) {
    case AssessmentLine::Standing::Paid:
        return PaidIcon;
    case AssessmentLine::Standing::Revoked:
        return RevokedIcon;
    case AssessmentLine::Standing::Pending:
        break;
    }
    // Pending leaves the switch and reaches this shared return, so every path of the function
    // yields a key.
    return PendingIcon;
}

} // namespace

frmAssessmentStatus::frmAssessmentStatus()
{
    setWindowTitle(QStringLiteral("Assessment Status"));
}

void frmAssessmentStatus::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *heading = lblHeading.bind(new QLabel(QStringLiteral("Assessment Status"), content));
    heading->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(heading);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), content));
    ui::TextBox *search = txtSearch.bind(new ui::TextBox(content));
    search->setKeyRules(ui::KeyRule::UpperCase);
    search->setMaxLength(ColumnWidths::NameSearch);
    searchRow->addWidget(search, 1);
    ui::ComboBox *kind = cmbSearch.bind(new ui::ComboBox(content));
    kind->addItem(QStringLiteral("Adm #"));
    kind->addItem(QStringLiteral("Last Name"));
    searchRow->addWidget(kind);
    layout->addLayout(searchRow);

    ui::ListView *list = lvwListAssessment.bind(new ui::ListView(content));
    list->setSmallIcon(PaidIcon, standingMark(QColor(0x2e, 0x9d, 0x4b)));
    list->setSmallIcon(PendingIcon, standingMark(QColor(0xf0, 0xb4, 0x29)));
    list->setSmallIcon(RevokedIcon, standingMark(QColor(0xc8, 0x32, 0x32)));
    // One entry per Column value, in the same order, since setSubItem addresses columns by those
    // numbers; RecordStatus gets width 0, so it holds its text without showing it.
    const std::pair<const char *, int> columns[] = {
        {"Name", 2880},     {"Code", 1000},     {"Item Description", 2880}, {"Quantity", 800},
        {"RefNum", 1300},   {"Amount", 1200},   {"Status", 1500},           {"RecordStatus", 0},
        {"AssessID", 1000}, {"Adm.Num.", 1440}, {"RevenueId", 500},         {"RequestingDoctor", 2000},
    };
    for (const auto &[title, width] : columns) {
        list->addColumnHeader(QString::fromLatin1(title), width);
    }
    layout->addWidget(list, 1);

    auto *bottom = new QHBoxLayout;
    auto *hint = lblHint.bind(new QLabel(
        QStringLiteral("To Search, type the admission Number or Lastname on the box provided for it."), content));
    hint->setWordWrap(true);
    bottom->addWidget(hint, 1);
    // Binds a new flat button to its control, captions it and appends it to the bottom row, so the
    // buttons follow the hint in call order: Revoke, Print, Close.
    const auto button = [content, bottom](ui::Control<ui::FlatButton> &control, const QString &caption) {
        ui::FlatButton *flat = control.bind(new ui::FlatButton(content));
        flat->setCaption(caption);
        bottom->addWidget(flat);
        return flat;
    };
    ui::FlatButton *revoke = button(btnCancel, QStringLiteral(" &Revoke"));
    ui::FlatButton *print = button(btnPrint, QStringLiteral(" &Print"));
    ui::FlatButton *close = button(btnClose, QStringLiteral(" &Close"));
    layout->addLayout(bottom);
    resize(980, 520);
    setTabOrder(search, kind);
    setTabOrder(kind, list);
    search->setFocus();

    connect(search, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmAssessmentStatus::txtSearch_KeyPress));
    connect(list, &QTreeWidget::currentItemChanged, this,
            ui::guarded(this, &frmAssessmentStatus::lvwListAssessment_ItemChange));
    connect(revoke, &ui::FlatButton::Click, this, ui::guarded(this, &frmAssessmentStatus::btnCancel_Click));
    connect(print, &ui::FlatButton::Click, this, ui::guarded(this, &frmAssessmentStatus::btnPrint_Click));
    connect(close, &ui::FlatButton::Click, this, ui::guarded(this, &frmAssessmentStatus::btnClose_Click));
}

// Every opening lists today's assessments, "Last Name" chosen.
void frmAssessmentStatus::Form_Load()
{
    // Index 1 is the second item added in setupUi. The empty search text with sayWhenNone false
    // lists without any message, even when nothing is found.
    cmbSearch->setListIndex(1);
    LoadAssessments(QString(), false);
}

void frmAssessmentStatus::Form_Unload(int &cancel)
{
    // Dropping the lines and the search text lets the next load start from an empty list; cancel
    // is left as it is, so this handler never stops the close.
    Q_UNUSED(cancel)
    m_lines.clear();
    m_searchText.clear();
}

void frmAssessmentStatus::txtSearch_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        // Zeroing the key swallows the Enter, so the box gets no character for it; every other key
        // passes through untouched.
        keyAscii = 0;
        LoadAssessments(txtSearch->text(), true);
    }
}

void frmAssessmentStatus::LoadAssessments(const QString &searchText, bool sayWhenNone)
{
    ui::ListView *list = lvwListAssessment.get();
    {
        // The hourglass lives only for this block, so the cursor is back to normal before the
        // button update and any no-match message.
        ui::WaitCursor hourglass;
        // The list keeps its memory from search to search. A failed search leaves no line, nor any row
        // that a line no longer backs.
        try {
            CashAssessmentStatus(*gConnection).find(searchText, m_lines);
        } catch (...) {
            // With no items, selectedLine gives null, so the ItemChange call disables Revoke and
            // Print before the error goes on to the caller.
            list->clearItems();
            lvwListAssessment_ItemChange();
            throw;
        }
        // Recorded only after a successful find, so the reload after a refused revoke repeats the
        // last search that worked.
        m_searchText = searchText;
        list->clearItems();
        // Item keys count from 1 along with the line: the third line, m_lines[2], gets key "K3".
        for (int n = 1; n <= m_lines.size(); ++n) {
            const AssessmentLine &line = m_lines[n - 1];
            QTreeWidgetItem *item = list->addItem(QStringLiteral("K%1").arg(n), line.patientName);
            list->setSubItem(item, ColCode, line.code);
            list->setSubItem(item, ColExam, line.exam);
            list->setSubItem(item, ColQuantity, line.quantityText());
            list->setSubItem(item, ColRefNum, line.refNum);
            list->setSubItem(item, ColAmount, line.amountText());
            list->setSubItem(item, ColAssessID, line.assessId);
            list->setSubItem(item, ColIdNum, line.idNum);
            list->setSubItem(item, ColRevenueId, line.revenueId);
            list->setSubItem(item, ColRequestingDoctor, line.requestDoctor);
            showStanding(item, line);
        }
        // The list's item() counts from 1, so this selects the first line.
        list->setSelectedItem(list->item(1));
    }
    lvwListAssessment_ItemChange();
    // Only a typed search reports an empty result; the opening load stays silent.
    if (m_lines.isEmpty() && sayWhenNone) {
        ui::message(QStringLiteral("No assessment was found for \"%1\".").arg(searchText.trimmed()), ui::Buttons::OK,
                    ui::Icon::Information, MessageTitle);
    }
}

void frmAssessmentStatus::showStanding(QTreeWidgetItem *item, const AssessmentLine &line)
{
    // The icon comes from standing(), while btnCancel_Click decides by standingByStatus(); the
    // status and record status texts are written beside it.
    lvwListAssessment->setSmallIconKey(item, iconOf(line.standing()));
    lvwListAssessment->setSubItem(item, ColStatus, line.status);
    lvwListAssessment->setSubItem(item, ColRecordStatus, line.recordStatus);
}

const AssessmentLine *frmAssessmentStatus::selectedLine() const
{
    const ui::ListView *list = lvwListAssessment.peek();
    // Qt's indexOfTopLevelItem counts from 0 and gives -1 for a null or foreign item, so the index
    // addresses m_lines directly; the upper bound check returns null for an item with no line
    // behind it.
    const int index = list ? list->indexOfTopLevelItem(list->selectedItem()) : -1;
    return index >= 0 && index < m_lines.size() ? &m_lines[index] : nullptr;
}

// Revoke and Print act on the selected line: they are usable exactly while one is selected.
void frmAssessmentStatus::lvwListAssessment_ItemChange()
{
    const bool chosen = selectedLine() != nullptr;
    btnCancel->setEnabled(chosen);
    btnPrint->setEnabled(chosen);
}

// Revokes at once; only the selected line shows the change until the next search.
void frmAssessmentStatus::btnCancel_Click()
{
    const AssessmentLine *line = selectedLine();
    if (!line) {
        return;
    }
    // A paid or revoked line only gets a message; just a pending one goes on to the server.
    switch (line->standingByStatus()) {
    case AssessmentLine::Standing::Paid:
        ui::message(QStringLiteral("Entry is already Paid."), ui::Buttons::OK, ui::Icon::None, MessageTitle);
        return;
    case AssessmentLine::Standing::Revoked:
        ui::message(QStringLiteral("Entry is already Revoked."), ui::Buttons::OK, ui::Icon::None, MessageTitle);
        return;
    case AssessmentLine::Standing::Pending:
        break;
    }
    const QString refNum = line->refNum;
    // An empty answer from revoke is taken as the assessment having left pending since it was
    // listed; the list is then reloaded silently with the last search to show the current
    // standings.
    if (CashAssessmentStatus(*gConnection).revoke(refNum).isEmpty()) {
        ui::message(QStringLiteral("Assessment No. %1 is no longer pending; nothing was changed.").arg(refNum),
                    ui::Buttons::OK, ui::Icon::Exclamation, MessageTitle);
        LoadAssessments(m_searchText, false);
        return;
    }
    // line points into m_lines, so the difference is its index. The list item is one higher
    // because item() counts from 1: for example, index 2 is item 3.
    const int index = int(line - m_lines.constData());
    m_lines[index].markRevoked();
    showStanding(lvwListAssessment->item(index + 1), m_lines[index]);
    ui::message(QStringLiteral("Data is Successfully Revoked."), ui::Buttons::OK, ui::Icon::None, MessageTitle);
}

// The whole assessment of the selected line, whatever its standing.
void frmAssessmentStatus::btnPrint_Click()
{
    const AssessmentLine *line = selectedLine();
    if (!line) {
        return;
    }
    ChargeSlipPrint::Slip slip;
    slip.patientName = line->patientName;
    slip.idNum = line->idNum;
    slip.employeeName = gSession->employeename();
    slip.doctor = line->requestDoctor;
    slip.chargeSlipNumber = line->refNum;
    // The print buffer is refilled under the operator's code from the listed lines of this
    // reference before the viewer opens with the slip's header.
    ChargeSlipPrint(*gConnection)
        .refillBuffer(CashAssessmentStatus::slipLines(m_lines, line->refNum, gDeptCode), gSession->employeecode());
    ChargeSlipPrint::showInViewer(ChargeSlipPrint::parameters(slip, QString()));
}

void frmAssessmentStatus::btnClose_Click()
{
    unload();
}

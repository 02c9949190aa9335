// The discharge notice list.
#include "administration/frmDischargeNotice.h"

#include "administration/DischargeNotices.h"
#include "administration/NoticeCharacter.h"
#include "core/Globals.h"
#include "platform/agent/Character.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The keys under which the list holds the two pictures; each item picks one by its notice's
// cleared flag, and the legend reads the pictures back by the same keys.
const QString OpenKey = QStringLiteral("open");
const QString ClearKey = QStringLiteral("clear");

// The 16 by 16 status pictures: an amber dot for a notice not cleared, a green dot with a tick for a
// cleared one.
QPixmap statusPicture(bool cleared)
{
    QPixmap picture(16, 16);
    // A transparent fill, so only the dot shows against the list's background.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(cleared ? QColor(0x1b, 0x6e, 0x2a) : QColor(0x9a, 0x5b, 0x00), 1));
    painter.setBrush(cleared ? QColor(0x3c, 0xb0, 0x4f) : QColor(0xf5, 0xa6, 0x23));
    // A 13-pixel circle offset by 1.5, so it fits the 16 by 16 picture with its 1-pixel outline on
    // pixel centres.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (cleared) {
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
    } else {
        // A not-cleared notice gets a white bar and dot inside the amber circle, in place of the
        // tick.
        painter.drawLine(QPointF(8, 4.5), QPointF(8, 8.5));
        painter.drawPoint(QPointF(8, 11.5));
    }
    return picture;
}

void stopAndHide(agent::Character *character)
{
    // NoticeCharacter::current() may give null; then there is nothing to stop.
    if (character) {
        character->Stop();
        character->Hide();
    }
}

} // namespace

frmDischargeNotice::frmDischargeNotice()
{
    setWindowTitle(QStringLiteral("Discharge Notice"));
    // Reset on load, and cleared again in Form_Load, so a window reopened after Select starts with
    // no choice.
    resetOnLoad(m_idNum);
    resetOnLoad(m_valid);
}

void frmDischargeNotice::setupUi(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    auto *header = lblHeader.bind(new QLabel(QStringLiteral("Discharge Notice"), content));
    header->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    layout->addWidget(header);

    ui::ListView *list = lvwRequest.bind(new ui::ListView(content));
    list->setSmallIcon(OpenKey, statusPicture(false));
    list->setSmallIcon(ClearKey, statusPicture(true));
    layout->addWidget(list, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblLegend.bind(new QLabel(QStringLiteral("Legend:"), content)));
    bottom->addWidget(imgOpen.bind(new QLabel(content)));
    bottom->addWidget(lblOpen.bind(new QLabel(QStringLiteral("Not Cleared"), content)));
    bottom->addSpacing(12);
    bottom->addWidget(imgClear.bind(new QLabel(content)));
    bottom->addWidget(lblClear.bind(new QLabel(QStringLiteral("Cleared"), content)));
    bottom->addStretch(1);
    bottom->addWidget(cmdSelect.bind(new QPushButton(QStringLiteral("&Select"), content)));
    bottom->addWidget(cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content)));
    layout->addLayout(bottom);
    resize(760, 400);

    connect(cmdSelect.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmDischargeNotice::cmdSelect_Click));
    connect(cmdClose.peek(), &QPushButton::clicked, this, ui::guarded(this, &frmDischargeNotice::cmdClose_Click));
    connect(list, &ui::ListView::DblClick, this, ui::guarded(this, &frmDischargeNotice::lvwRequest_DblClick));
}

void frmDischargeNotice::Form_Load()
{
    stopAndHide(NoticeCharacter::current());
    m_idNum.clear();
    m_valid = false;

    // The hourglass lasts for the rest of Form_Load, covering the query and the filling of the
    // list.
    ui::WaitCursor hourglass;
    const QList<DischargeNotice> notices = DischargeNotices(*gConnection).list();
    ui::ListView *list = lvwRequest.get();
    // Headers and items are rebuilt on each load, so reopening does not add columns or rows twice.
    list->clearColumnHeaders();
    list->addColumnHeader(QStringLiteral("Patient"), 3000);
    list->addColumnHeader(QStringLiteral("Room"));
    list->addColumnHeader(QStringLiteral("Adm. #"));
    list->addColumnHeader(QStringLiteral("Discharge Nurse"));
    list->addColumnHeader(QStringLiteral("Notice Time"), 2100);
    list->clearItems();
    for (const DischargeNotice &notice : notices) {
        // The patient's name is the item text; sub-items 1 to 4 follow the header order, and the
        // admission number in column 2 is what cmdSelect_Click reads back.
        QTreeWidgetItem *item = list->addItem(QString(), notice.patientName, notice.cleared ? ClearKey : OpenKey);
        list->setSubItem(item, 1, notice.roomId);
        list->setSubItem(item, 2, notice.idNum);
        list->setSubItem(item, 3, notice.dischargeNurse);
        list->setSubItem(item, 4, notice.noticeTime);
    }
    // The legend shows the same pictures the list holds, so the two always agree.
    imgClear->setPixmap(list->smallIcon(ClearKey));
    imgOpen->setPixmap(list->smallIcon(OpenKey));
}

bool frmDischargeNotice::HasPendingRequests(const QString &idNum)
{
    return DischargeNotices(*gConnection).HasPendingRequests(idNum, gRevenueID);
}

void frmDischargeNotice::cmdSelect_Click()
{
    ui::ListView *list = lvwRequest.get();
    QTreeWidgetItem *chosen = list->selectedItem();
    // Both tests are needed: an item may be returned that is not selected, and then Select does
    // nothing and the window stays open.
    if (!chosen || !chosen->isSelected()) {
        return;
    }
    m_idNum = list->subItem(chosen, 2);
    // Pending requests of the current revenue ID block the clearance. IdNum keeps the number, but
    // Valid is false and the window still closes.
    if (HasPendingRequests(m_idNum)) {
        ui::message(QStringLiteral("The patient still have pending requests. "
                                   "Please process the requests before clearing the patient for discharge."),
                    ui::Buttons::OK, ui::Icon::Information);
        m_valid = false;
    } else {
        m_valid = true;
    }
    unload();
}

void frmDischargeNotice::lvwRequest_DblClick()
{
    cmdSelect_Click();
}

void frmDischargeNotice::cmdClose_Click()
{
    // Close leaves the opener with an empty IdNum and a false Valid.
    m_idNum.clear();
    m_valid = false;
    unload();
}

// However the window closes, the notices still waiting decide whether the character shows.
void frmDischargeNotice::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    const std::optional<qint64> waiting = DischargeNotices(*gConnection).waitingCount();
    agent::Character *character = NoticeCharacter::current();
    if (!waiting || !character) {
        return;
    }
    if (*waiting > 0) {
        character->Show();
    } else {
        character->Hide();
    }
}

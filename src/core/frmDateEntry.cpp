// The "Date Entry" dialog of the fee and commission reports.
#include "core/frmDateEntry.h"

#include "core/Globals.h"
#include "platform/ui/CellEditorHost.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A small wall calendar: a red binding over a white sheet ruled into days.
QPixmap calendarPicture()
{
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(3, 6, 33, 30);
    painter.fillRect(4, 7, 32, 8, QColor(0xC0, 0x30, 0x30));
    painter.setPen(QPen(Qt::gray, 1));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            painter.drawRect(6 + column * 6, 18 + row * 4, 3, 2);
        }
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(12, 3, 12, 9);
    painter.drawLine(27, 3, 27, 9);
    return picture;
}

} // namespace

frmDateEntry::frmDateEntry()
{
    // Given once: the array reaches the buttons that every load creates.
    cmdDate.on(&QPushButton::clicked, ui::guarded(this, [this](int index, bool) { cmdDate_Click(index); }));
}

void frmDateEntry::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Date Entry"));
    auto *picture = new QLabel(content);
    picture->setObjectName(QStringLiteral("imgCalendar"));
    picture->setPixmap(calendarPicture());

    auto *grid = new QGridLayout;
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Report Date   "), content), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Start Date"), content), 1, 1);
    grid->addWidget(dtStart.bind(new ui::DatePicker(content)), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("End Date"), content), 2, 1);
    grid->addWidget(dtEnd.bind(new ui::DatePicker(content)), 2, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDate.adopt(0, new QPushButton(QStringLiteral("&Ok"), content)));
    buttons->addWidget(cmdDate.adopt(1, new QPushButton(QStringLiteral("&Cancel"), content)));
    // Cancel reads no date: it acts with a date typed that does not exist.
    ui::setCommitsCellEditor(cmdDate(1), false);
    setDefaultButton(cmdDate(0));

    auto *layout = new QVBoxLayout(content);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void frmDateEntry::Form_Load()
{
    startPickers(dtStart.get(), dtEnd.get());
}

void frmDateEntry::cmdDate_Click(int Index)
{
    if (Index == 0) {
        if (!rangeInOrder()) {
            return;
        }
        gStartDate = dtStart->Text();
        gEndDate = dtEnd->Text();
        choose();
    } else {
        unload();
    }
}

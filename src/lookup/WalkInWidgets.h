// Widget helpers the walk-in windows share: the title strip, Enter moving the focus box to box, and
// the check of the entries before a save.
#pragma once

#include "lookup/WalkInRegistry.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QWidget>
#include <initializer_list>
#include <utility>

// The window's title strip: a bold heading above its controls.
inline QLabel *titleStrip(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    return title;
}

// Connects each box's KeyPress so that Enter is taken and moves the focus to the box's next control.
template<class Box> void connectEnterMoves(QObject *context, std::initializer_list<std::pair<Box *, QWidget *>> moves)
{
    for (const auto &[box, next] : moves) {
        QObject::connect(box, &Box::KeyPress, context, ui::guarded(context, [next = next](int &keyAscii) {
                             if (keyAscii == ui::vbKeyReturn) {
                                 keyAscii = 0;
                                 next->setFocus();
                             }
                         }));
    }
}

// The entries' boxes, in the order of WalkInRegistry::Refusal::Field.
struct WalkInEntryBoxes
{
    QWidget *firstName, *lastName, *middleName, *birthDate, *age;
};

// Checks the entries before a save: a refusal is shown with the focus on its entry, and the answer
// is false. Otherwise the answer is true, and the age is saved as the age box holds it.
inline bool acceptWalkInEntries(const WalkInPatient &patient, const WalkInEntryBoxes &boxes)
{
    if (const std::optional<WalkInRegistry::Refusal> refusal = WalkInRegistry::check(patient, platform::today())) {
        ui::message(refusal->message, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
        QWidget *const fields[] = {boxes.firstName, boxes.lastName, boxes.middleName, boxes.birthDate, boxes.age};
        fields[refusal->field]->setFocus();
        return false;
    }
    return true;
}

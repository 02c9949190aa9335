// Widget helpers the walk-in windows share: the title strip, and Enter moving the focus box to box.
#pragma once

#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"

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

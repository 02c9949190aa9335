// The pending-request alert's two animations: the button flashing between two colours and the ticker
// typing "There are pending requests." one character per tick.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class PendingAlert
{
public:
    // The button's two colours (&HBBGGRR): its own light green and the group pane's colour.
    static constexpr quint32 LightColor = 0xCBE3C8;
    static constexpr quint32 PaneColor = 0x79A696;

    static QString tickerText();

    // One flash tick: the colour the button takes now; the next tick gives the other one.
    quint32 nextFlashColor();
    // One ticker tick: the caption the label takes now, or nothing when it keeps its caption (the
    // tick after the whole text, which starts the next round).
    std::optional<QString> nextTickerCaption();

    // Which colour comes next (0 light, 1 pane) and how many characters the ticker shows next.
    int FlashToggle = 0;
    int TickerPosition = 0;
};

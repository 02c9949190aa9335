// Flash and ticker steps of the pending-request alert.
#include "app/PendingAlert.h"

QString PendingAlert::tickerText()
{
    return QStringLiteral("There are pending requests.");
}

quint32 PendingAlert::nextFlashColor()
{
    const quint32 color = FlashToggle == 0 ? LightColor : PaneColor;
    FlashToggle = FlashToggle == 0 ? 1 : 0;
    return color;
}

std::optional<QString> PendingAlert::nextTickerCaption()
{
    const QString text = tickerText();
    // From position 0 the first caption is empty; the 27-character text gives 28 captions, then
    // one tick answers nothing and resets the position to 1.
    if (TickerPosition <= text.size()) {
        const QString caption = text.left(TickerPosition);
        ++TickerPosition;
        return caption;
    }
    TickerPosition = 1;
    return std::nullopt;
}

// Finding the button a window closes by.
#include "platform/ui/CloseButton.h"

#include <QPushButton>
#include <QToolButton>

namespace ui {

QAbstractButton *closeButtonOf(const QWidget &window)
{
    // The first Cancel is kept only as a fallback: a Close or Exit found later in the search still
    // wins.
    QAbstractButton *cancel = nullptr;
    const auto buttons = window.findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // findChildren also finds buttons of child windows. Those, and hidden or disabled buttons,
        // are skipped.
        const bool usable = (qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button))
            && button->isVisible() && button->isEnabled() && button->window() == &window;
        if (!usable) {
            continue;
        }
        // For example, " E&xit " becomes "Exit", matched without regard to case.
        const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
        if (caption.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0
            || caption.compare(QLatin1String("Exit"), Qt::CaseInsensitive) == 0) {
            return button;
        }
        if (!cancel && caption.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0) {
            cancel = button;
        }
    }
    // With no Close or Exit, this is the first Cancel, or null.
    return cancel;
}

} // namespace ui

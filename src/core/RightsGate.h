// The one rights gate. A window that charges, revokes or cancels asks the right of its side-bar item on
// every way into it and before every act through it; the side-bar and the menu bar ask their items'
// rights through the same gate, which answers a refusal with the side-bar's own "Access denied".
#pragma once

#include <QList>
#include <QString>

class RightsGate
{
public:
    // A window the gate guards: by its class name and, for a window opened in modes, the mode.
    struct GatedWindow
    {
        QString window;
        QString mode; // "" for every mode
        QString rightsId;
    };

    // The windows that charge, revoke or cancel (or lead straight to one), each with its right.
    static const QList<GatedWindow> &gatedWindows();
    // The right a window asks when it opens in a mode; "" for a window the gate lets through.
    static QString rightsIdOf(const QString &window, const QString &mode = QString());

    // True when the signed-in employee holds the right, or when there is no right to ask; otherwise
    // "Access denied" (critical, OK) is shown and false answered.
    static bool admits(const QString &rightsId);
    // The same for a window about to open (or be acted through) in a mode.
    static bool admitsWindow(const QString &window, const QString &mode = QString());
};

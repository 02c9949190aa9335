// How repaints reach the X server. Qt sends a window's repainted areas through memory it shares with
// the server, and before it paints again over an area it sent that way it waits for the server to
// answer (a round trip, which wakes the process twice more). The main window's alerts repaint the same
// small areas several times a second for as long as requests wait, so each of those repaints would
// cost such a wait; sent as ordinary requests they cost one write and no wait. Called once at
// start-up, before the application object exists; a setting already in the environment is kept.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

void sendRepaintsAsRequests();

// Repaints of one window's widgets asked for while it lives (`repaint()`) are painted together when
// it ends and sent to the screen in one flush, where each would otherwise be painted and sent on its
// own. Changes that happen at the same moment then cost one write to the window system.
class RepaintTogether : public QObject
{
public:
    explicit RepaintTogether(QWidget *widget);
    ~RepaintTogether() override;
    RepaintTogether(const RepaintTogether &) = delete;
    RepaintTogether &operator=(const RepaintTogether &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_held = false;
};

} // namespace ui

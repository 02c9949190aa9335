// How repaints reach the X server. Qt sends a window's repainted areas through memory it shares with
// the server, and before it paints again over an area it sent that way it waits for the server to
// answer (a round trip, which wakes the process twice more). The main window's alerts repaint the same
// small areas several times a second for as long as requests wait, so each of those repaints would
// cost such a wait; sent as ordinary requests they cost one write and no wait. Called once at
// start-up, before the application object exists; a setting already in the environment is kept.
#pragma once

namespace ui {

void sendRepaintsAsRequests();

} // namespace ui

// The program's entry: runs the start-up and the main window's life, then ends with their exit status.
#include "app/Main.h"

#include "app/ProgramWindows.h"
#include "platform/clock/Clock.h"
#include "platform/report/PrintMemory.h"
#include "platform/ui/RepaintTransport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    platform::keepLocalTimeZone();
    report::keepPageBuffersInHeap();
    ui::sendRepaintsAsRequests();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintrel"));
    // The program's life is the main window's (RunProgram), not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    // The subsystems' windows the main window opens.
    installProgramWindows();
    return RunProgram();
}

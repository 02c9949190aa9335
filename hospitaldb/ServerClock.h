// The stand-in server's clock: what GETDATE() answers, for every connection of the process.
#pragma once

#include <QDateTime>

namespace hospitaldb {

class ServerClock
{
public:
    // The server's current date and time to the second: the fixed time when one is set,
    // else the machine's local time.
    static QDateTime now();
    // Stops the clock at a time (tests); it stays there until set again or released.
    static void setFixed(const QDateTime &when);
    // Back to the machine's local time.
    static void useMachineTime();
    static bool isFixed();
    // Changes whenever the clock is fixed or released, so sessions that tell the server can tell it again.
    static int generation();
};

} // namespace hospitaldb

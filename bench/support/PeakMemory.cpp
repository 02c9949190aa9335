// Reading and resetting the process's peak resident memory.
#include "bench/support/PeakMemory.h"

#include <QByteArray>
#include <QFile>
#include <sys/resource.h>

namespace bench {

void resetPeakMemory()
{
    // If the file cannot be opened, the high-water mark is left as it was, and no error is
    // reported.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                // A status line reads like "VmHWM:   2048 kB": mid(6) drops the six-character
                // label, the first field is kilobytes, and 2048 / 1024 gives 2.0 megabytes.
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
            }
        }
    }
    // This is the fallback when /proc is unreadable or has no VmHWM line; clear_refs does not
    // lower this figure.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace bench

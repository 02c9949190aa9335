// Stopping and starting the test's own server through tests/support/pgcluster.
#include "support/ServerRestarts.h"

#include <QProcess>
#include <QString>
#include <stdexcept>

namespace serverrestarts {

namespace {

// Runs pgcluster with the command and the cluster named by VINTREL_TEST_CLUSTER, forwarding its
// output to the test's own output. A run that exceeds two minutes, crashes or exits non-zero
// throws an exception naming the command.
void cluster(const char *command)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(qEnvironmentVariable("VINTREL_SOURCE_DIR") + QStringLiteral("/tests/support/pgcluster"),
                 {QString::fromLatin1(command), qEnvironmentVariable("VINTREL_TEST_CLUSTER")});
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        throw std::runtime_error(std::string("pgcluster ") + command + " failed");
    }
}

} // namespace

// All three conditions must hold. For example, VINTREL_TEST_RESTARTS set to "true" instead of "1"
// gives false.
bool available()
{
    return qEnvironmentVariable("VINTREL_TEST_RESTARTS") == QLatin1String("1")
        && qEnvironmentVariable("VINTREL_TEST_ENGINE") == QLatin1String("postgres")
        && !qEnvironmentVariable("VINTREL_TEST_CLUSTER").isEmpty();
}

void restart()
{
    cluster("restart");
}

void down()
{
    cluster("down");
}

void up()
{
    cluster("up");
}

} // namespace serverrestarts

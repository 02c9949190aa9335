// Runs tests of the current executable in child processes and collects what they report.
#include "ChildProcesses.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

// The test a child was started to run, the data folder it works on, and the file it reports to.
const char *const RoleVariable = "VINTREL_TEST_CHILD_ROLE";
const char *const FolderVariable = "VINTREL_TEST_CHILD_FOLDER";
const char *const ResultsVariable = "VINTREL_TEST_CHILD_RESULTS";

// True when the running test is the role this process was started for.
bool isStartedRole()
{
    // current_test_info() is null outside a running test, for example when dataFolder() is called
    // from a global fixture; no test means no role.
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) {
        return false;
    }
    // The name takes the "Suite.name" form that run() passes as the --gtest_filter value, so only
    // the test a child was started for matches its role.
    const QString name
        = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    // In the parent the variable is unset, so every test there answers false. An empty or unset
    // variable never matches.
    return !qEnvironmentVariableIsEmpty(RoleVariable) && qEnvironmentVariable(RoleVariable) == name;
}

} // namespace

::testing::AssertionResult ChildProcesses::Child::succeeded() const
{
    // Checked in this order so the first problem found names the fault. An unfinished child still
    // has the default exitCode of -1, so it must be caught before the exit code is read.
    QString fault;
    if (!finished) {
        fault = QStringLiteral("did not finish in time");
    } else if (crashed) {
        fault = QStringLiteral("crashed");
    } else if (exitCode != 0) {
        fault = QStringLiteral("exited with %1").arg(exitCode);
    } else if (!reported) {
        fault = QStringLiteral("reported no results");
    } else {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "child " << fault.toStdString() << ":\n" << log.toStdString();
}

QList<ChildProcesses::Child> ChildProcesses::run(const QString &role, const QString &folder, int count, int timeoutMs)
{
    // The directory and the result files in it are removed when run() returns, so each file is
    // read inside the loop below.
    QTemporaryDir resultsDir;
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList resultFiles;
    for (int i = 0; i < count; ++i) {
        // One file per child, child0.txt, child1.txt and so on. Nothing creates the files here, so
        // a missing file means the child never wrote results.
        resultFiles << resultsDir.filePath(QStringLiteral("child%1.txt").arg(i));
        // Each child inherits this process's environment, such as VINTREL_SOURCE_DIR, plus the
        // three role variables.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(RoleVariable), role);
        environment.insert(QLatin1String(FolderVariable), folder);
        environment.insert(QLatin1String(ResultsVariable), resultFiles.last());
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        processes.push_back(std::move(process));
    }
    // All are started before any is waited for, so that they run at the same time.
    for (const auto &process : processes) {
        // --gtest_also_run_disabled_tests lets the role be a disabled test, which the ordinary run
        // of the suite skips.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + role});
    }

    // One deadline covers every wait. With 120000 ms, a first child that takes 100000 ms leaves at
    // most 20000 ms for the others.
    const QDeadlineTimer deadline(timeoutMs);
    QList<Child> children;
    for (int i = 0; i < count; ++i) {
        QProcess &process = *processes[i];
        Child child;
        child.finished = process.waitForFinished(int(deadline.remainingTime()));
        if (!child.finished) {
            // A child that never started also ends up here, because waitForFinished() returns
            // false for it. errorString() tells which case it was.
            child.log = process.errorString() + QLatin1Char('\n');
            // The child is killed and then waited for, so its output can still be read. Its
            // crashed and exitCode fields keep their defaults.
            process.kill();
            process.waitForFinished();
        } else {
            child.crashed = process.exitStatus() == QProcess::CrashExit;
            child.exitCode = process.exitCode();
        }
        child.log += QString::fromLocal8Bit(process.readAll());
        QFile results(resultFiles[i]);
        if (results.open(QIODevice::ReadOnly)) {
            child.reported = true;
            // A child that wrote an empty list reads back as a single empty line, because
            // splitting "" gives one element.
            child.results = QString::fromUtf8(results.readAll()).split(QLatin1Char('\n'));
        }
        children << child;
    }
    return children;
}

QString ChildProcesses::dataFolder()
{
    return isStartedRole() ? qEnvironmentVariable(FolderVariable) : QString();
}

bool ChildProcesses::writeResults(const QStringList &results)
{
    // Keeps a direct run of the role test, or any other test, from writing to the parent's
    // results.
    if (!isStartedRole()) {
        return false;
    }
    QFile output(qEnvironmentVariable(ResultsVariable));
    const QByteArray text = results.join(QLatin1Char('\n')).toUtf8();
    // Opening WriteOnly truncates the file. A short write counts as failure.
    return output.open(QIODevice::WriteOnly) && output.write(text) == text.size();
}

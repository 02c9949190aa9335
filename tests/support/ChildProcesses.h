// Copies of the running test executable started side by side, each running one of its tests as a
// child: how tests show several workstations working on one data folder at the same time.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class ChildProcesses
{
public:
    // What one child did.
    struct Child
    {
        bool finished = false; // ended on its own (normally or by a crash) within the time allowed
        bool crashed = false;
        int exitCode = -1;
        bool reported = false; // it handed results back with writeResults()
        QStringList results; // those results, one per line as written
        QString log; // its standard output and error together, or why it could not be started

        // Success when it finished in time, did not crash, exited with 0 and reported; otherwise a
        // failure naming what went wrong, with the child's log.
        ::testing::AssertionResult succeeded() const;
    };

    // Starts `count` copies of this executable at once, each running only the test `role`
    // ("Suite.name", disabled tests included) on the data folder `folder`, and waits for all of
    // them, `timeoutMs` in all; a child still running then is killed. One entry per child, in order.
    static QList<Child> run(const QString &role, const QString &folder, int count, int timeoutMs = 120000);

    // In a child: the data folder run() gave it; empty when the running test was not started by
    // run() as its role.
    static QString dataFolder();
    // In a child: hands `results` back to run(), joined by line breaks. False when they could not
    // be written (also when the test was not started by run()).
    static bool writeResults(const QStringList &results);
};

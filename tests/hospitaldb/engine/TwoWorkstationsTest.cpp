// Two workstations (processes) drawing charge-slip numbers from one counter at the same time.
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/TestDataFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const char *const FolderVariable = "VINTREL_TEST_COUNTER_FOLDER";
const char *const OutputVariable = "VINTREL_TEST_COUNTER_OUTPUT";
constexpr int Draws = 200;

// One workstation's part, run in a child process by the test below (skipped when run directly).
TEST(CounterWorkstation, drawsNumbers)
{
    const QString folder = qEnvironmentVariable(FolderVariable);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by TwoWorkstations.drawDifferentNumbersFromOneCounter";
    }
    db::Connection connection(folder);
    QStringList numbers;
    for (int i = 0; i < Draws; ++i) {
        db::Transaction transaction(connection);
        const qint64 slip = connection.open(QStringLiteral("SELECT chargeslip FROM tbNucSlip"))
                                .field(QStringLiteral("ChargeSlip"))
                                .toInteger();
        connection.call(QStringLiteral("sp_Nuclear_IncRefNum"));
        transaction.commit();
        numbers << QString::number(slip);
    }
    QFile output(qEnvironmentVariable(OutputVariable));
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    output.write(numbers.join(QLatin1Char('\n')).toUtf8());
}

TEST(TwoWorkstations, drawDifferentNumbersFromOneCounter)
{
    TestDataFolder folder;
    QList<QProcess *> workstations;
    QStringList outputs;
    for (int i = 0; i < 2; ++i) {
        auto *process = new QProcess();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(FolderVariable), folder.path());
        outputs << folder.path() + QStringLiteral("/numbers%1.txt").arg(i);
        environment.insert(QLatin1String(OutputVariable), outputs.last());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        workstations << process;
    }
    for (QProcess *process : workstations) {
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=CounterWorkstation.drawsNumbers")});
    }
    for (QProcess *process : workstations) {
        EXPECT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
        delete process;
    }

    QSet<qint64> drawn;
    for (const QString &name : outputs) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QList<QByteArray> lines = file.readAll().split('\n');
        EXPECT_EQ(lines.size(), Draws);
        for (const QByteArray &line : lines) {
            drawn.insert(line.toLongLong());
        }
    }
    EXPECT_EQ(drawn.size(), 2 * Draws);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(2 * Draws + 1)));
}

} // namespace

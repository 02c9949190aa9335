// Workstations (processes) drawing charge-slip numbers from one counter at the same time: two, and eight.
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/ChildProcesses.h"
#include "support/TestDataFolder.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr int Draws = 40;

// One workstation's part, run in a child process by the tests below (skipped when run directly): each
// draw reads the counter and advances it in one transaction, as a save does.
TEST(CounterWorkstation, drawsNumbers)
{
    const QString folder = ChildProcesses::dataFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by ConcurrentWorkstations";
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
    ASSERT_TRUE(ChildProcesses::writeResults(numbers));
}

class ConcurrentWorkstations : public ::testing::TestWithParam<int>
{
};

TEST_P(ConcurrentWorkstations, drawDifferentNumbersFromOneCounter)
{
    const int workstations = GetParam();
    TestDataFolder folder;
    QSet<qint64> drawn;
    for (const ChildProcesses::Child &workstation :
         ChildProcesses::run(QStringLiteral("CounterWorkstation.drawsNumbers"), folder.path(), workstations)) {
        ASSERT_TRUE(workstation.succeeded());
        EXPECT_EQ(workstation.results.size(), Draws);
        for (const QString &line : workstation.results) {
            drawn.insert(line.toLongLong());
        }
    }
    EXPECT_EQ(drawn.size(), workstations * Draws);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")),
              Value(qint64(workstations * Draws + 1)));
}

INSTANTIATE_TEST_SUITE_P(TwoAndEight, ConcurrentWorkstations, ::testing::Values(2, 8));

} // namespace

// Two workstations (processes) drawing charge-slip numbers from one counter at the same time.
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/ChildProcesses.h"
#include "support/TestDataFolder.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Each workstation draws 200 numbers, so the parent expects 200 result lines per child, 400
// distinct numbers in all, and the counter to end at 401.
constexpr int Draws = 200;

// One workstation's part, run in a child process by the test below (skipped when run directly).
TEST(CounterWorkstation, drawsNumbers)
{
    // An empty folder means the test was started directly rather than by the parent test, so it
    // skips.
    const QString folder = ChildProcesses::dataFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by TwoWorkstations.drawDifferentNumbersFromOneCounter";
    }
    db::Connection connection(folder);
    QStringList numbers;
    for (int i = 0; i < Draws; ++i) {
        // The read and the increment share one transaction; the parent's check that no number
        // repeats across both processes depends on nothing coming between them.
        db::Transaction transaction(connection);
        // The slip number kept is the value read before `sp_Nuclear_IncRefNum` raises the counter.
        const qint64 slip = connection.open(QStringLiteral("SELECT chargeslip FROM tbNucSlip"))
                                .field(QStringLiteral("ChargeSlip"))
                                .toInteger();
        connection.call(QStringLiteral("sp_Nuclear_IncRefNum"));
        transaction.commit();
        numbers << QString::number(slip);
    }
    ASSERT_TRUE(ChildProcesses::writeResults(numbers));
}

TEST(TwoWorkstations, drawDifferentNumbersFromOneCounter)
{
    TestDataFolder folder;
    QSet<qint64> drawn;
    for (const ChildProcesses::Child &workstation :
         ChildProcesses::run(QStringLiteral("CounterWorkstation.drawsNumbers"), folder.path(), 2)) {
        ASSERT_TRUE(workstation.succeeded());
        EXPECT_EQ(workstation.results.size(), Draws);
        for (const QString &line : workstation.results) {
            drawn.insert(line.toLongLong());
        }
    }
    // The set reaches 400 only if no number was drawn twice, whether within one child or across
    // both.
    EXPECT_EQ(drawn.size(), 2 * Draws);
    // The counter starts at 1, and each of the 2 × 200 draws raises it once, so it ends at 1 + 400
    // = 401.
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(2 * Draws + 1)));
}

} // namespace

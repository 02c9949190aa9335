// The per-workstation work tables: each connection has its own, whatever name reaches them.
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace {

// Returns the connection's charge-slip work table through its `NUCLEAR..` name as sorted
// `ItemID=Amount` lines, for example `A=1`; an empty table gives an empty list.
QStringList slipLines(db::Connection &connection)
{
    QStringList lines;
    db::Recordset rows
        = connection.open(QStringLiteral("SELECT ItemID, Amount FROM NUCLEAR..tbNucChargeSlip ORDER BY ItemID"));
    for (; !rows.Eof(); rows.MoveNext()) {
        lines << rows.field(0).toString() + QLatin1Char('=') + rows.field(1).toString();
    }
    return lines;
}

TEST(WorkTables, twoWorkstationsNeverSeeEachOthersRows)
{
    TestDataFolder folder;
    db::Connection &first = folder.connection();
    // The second connection is opened on the same folder, so both share the same files but must
    // each keep their own work tables.
    db::Connection second(folder.connectionString());

    const QString fill = QStringLiteral("INSERT INTO tbNucChargeSlip (ItemID, Amount) VALUES (?, ?)");
    {
        db::Transaction transaction(first);
        // The lowercase `delete from` here and the `DELETE` without `FROM` below must each clear
        // only their own connection's table.
        first.execute(QStringLiteral("delete from tbNucChargeSlip"));
        first.execute(fill, {QStringLiteral("A"), Value(Money::fromInteger(1))});
        first.execute(fill, {QStringLiteral("B"), Value(Money::fromInteger(2))});
        transaction.commit();
    }
    // The second connection writes with no explicit transaction, which is a different path from
    // the first connection's committed block.
    second.execute(QStringLiteral("DELETE tbNucChargeSlip"));
    // The parsed 3.5 must read back as `3.5`, not be rounded to an integer.
    second.execute(fill, {QStringLiteral("C"), Value(*Money::parse(u"3.5"))});
    first.execute(QStringLiteral("INSERT INTO NUCLEAR..tbNuclearDumpUserRights (EmployeeID, RightsID) VALUES (?, ?)"),
                  {QStringLiteral("E1"), QStringLiteral("4")});

    EXPECT_EQ(slipLines(first), (QStringList {QStringLiteral("A=1"), QStringLiteral("B=2")}));
    EXPECT_EQ(slipLines(second), QStringList {QStringLiteral("C=3.5")});
    // The rights row inserted through the qualified name on the first connection must not show up
    // on the second connection under either spelling.
    EXPECT_EQ(second
                  .open(QStringLiteral("SELECT * FROM NUCLEAR..tbNuclearDumpUserRights WHERE RightsID = ? "),
                        {QStringLiteral("4")})
                  .RecordCount(),
              0);
    // The first connection finds its own row through the unqualified name, so both spellings reach
    // the same per-connection table.
    EXPECT_EQ(first.open(QStringLiteral("SELECT * FROM tbNuclearDumpUserRights")).RecordCount(), 1);

    // Nothing of them reaches the shared files: a new connection starts empty.
    db::Connection third(folder.connectionString());
    EXPECT_TRUE(slipLines(third).isEmpty());
}

} // namespace

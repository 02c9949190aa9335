// The rights check: each employee's own rights, per workstation, with the id looked up trimmed.
#include "RightsFixture.h"
#include "core/clsCheckAccess.h"
#include "platform/db/CallLog.h"

namespace {

using CheckAccessTest = RightsFixture;

// Reads every RightsID the given connection sees in the dump table and sorts them as text, so "12"
// comes before "4" in the expected lists.
QStringList dumpedRights(db::Connection &connection)
{
    QStringList ids;
    db::Recordset rows = connection.execute(QStringLiteral("SELECT RightsID FROM NUCLEAR..tbNuclearDumpUserRights"));
    for (; !rows.Eof(); rows.MoveNext()) {
        ids << rows.field(0).toString();
    }
    ids.sort();
    return ids;
}

TEST_F(CheckAccessTest, EmployeesCheckedInTurnNeverSeeEachOthersRights)
{
    struct Check
    {
        const char *employee;
        const char *rightsId;
        bool held;
    };
    // E001 holds 1, 4, 12; E002 holds 2, 5, 12; E003 nothing. Checks alternate between them.
    const Check checks[] = {
        {"E001", "1", true},   {"E002", "1", false}, {"E001", "2", false}, {"E002", "2", true},
        {"E003", "12", false}, {"E002", "12", true}, {"E001", "12", true}, {"E002", "4", false},
        {"E001", "4", true},   {"E001", "5", false}, {"E002", "5", true},  {"E003", "1", false},
    };
    // The checks alternate between employees, so any dump rows left over from the previous check
    // would turn a false into a true.
    for (const Check &check : checks) {
        EXPECT_EQ(gCheckAccess().WithRights(check.employee, check.rightsId), check.held)
            << check.employee << " / " << check.rightsId;
    }
}

TEST_F(CheckAccessTest, TwoWorkstationsFillingAtOnceReadOnlyTheirOwnRows)
{
    // This second connection on the same folder fills its own dump alongside the first.
    db::Connection second(folder.connectionString());
    folder.connection().call(QStringLiteral("NUCLEAR..spNuclear_GetSavedUserRights"), {"E001"});
    second.call(QStringLiteral("NUCLEAR..spNuclear_GetSavedUserRights"), {"E002"});
    // Each connection reads back only the rows its own fill wrote: E001's ids on the first
    // connection and E002's on the second.
    EXPECT_EQ(dumpedRights(folder.connection()), (QStringList {"1", "12", "4"}));
    EXPECT_EQ(dumpedRights(second), (QStringList {"12", "2", "5"}));

    // A check on the second workstation between another's fill and read changes nothing there.
    *gConnection = second;
    EXPECT_TRUE(gCheckAccess().WithRights("E002", "2"));
    *gConnection = folder.connection();
    EXPECT_EQ(dumpedRights(folder.connection()), (QStringList {"1", "12", "4"}));
    EXPECT_FALSE(gCheckAccess().WithRights("E001", "2"));
    second.Close();
}

TEST_F(CheckAccessTest, PassesTheCodeAsGivenAndLooksTheIdUpTrimmed)
{
    db::CallLog::instance().clear();
    // Both values carry blanks. The fill procedure gets the employee code unchanged, while the
    // RightsID parameter of the lookup is trimmed to "4".
    EXPECT_TRUE(gCheckAccess().WithRights(" E001 ", " 4 "));
    const QList<db::CallLogEntry> &entries = db::CallLog::instance().entries();
    // Each check issues exactly two statements, the fill and then the lookup.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, "NUCLEAR..spNuclear_GetSavedUserRights");
    EXPECT_EQ(entries[0].values, QList<Value> {" E001 "});
    EXPECT_EQ(entries[1].name, "SELECT * FROM NUCLEAR..tbNuclearDumpUserRights WHERE RightsID = ? ");
    EXPECT_EQ(entries[1].values, QList<Value> {"4"});
}

TEST_F(CheckAccessTest, RefusesUnknownEmployeesIdsAndInactiveItems)
{
    // Item 19 exists but has Status 'I'. E004's list holds it together with active item 3.
    folder.insert(QStringLiteral("tbNuclearUserSettings"), {{"ItemID", "19"}, {"Description", "Old"}, {"Status", "I"}});
    saveRights("E004", "|19|3");
    EXPECT_FALSE(gCheckAccess().WithRights("NOBODY", "1"));
    EXPECT_FALSE(gCheckAccess().WithRights("E001", "99"));
    EXPECT_FALSE(gCheckAccess().WithRights("E004", "19")) << "an inactive item grants nothing";
    EXPECT_TRUE(gCheckAccess().WithRights("E004", "3"));
    EXPECT_FALSE(gCheckAccess().WithRights("E003", "1")) << "an empty list holds nothing";
}

TEST_F(CheckAccessTest, ARightsChangeTakesEffectAtTheNextCheck)
{
    EXPECT_FALSE(gCheckAccess().WithRights("E003", "7"));
    // The save goes through the procedure directly. The next check already sees it, so no answer
    // is kept between checks.
    gConnection->call(QStringLiteral("NUCLEAR..spNuclear_SaveUserRights"), {"E003", "|7", "ADM01"});
    EXPECT_TRUE(gCheckAccess().WithRights("E003", "7"));
    // gCheckAccess hands back the same object on every call.
    EXPECT_EQ(&gCheckAccess(), &gCheckAccess());
}

} // namespace

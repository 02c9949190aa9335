// The group pane's table and stacking, and the rights ids of the side-bar and menu items.
#include "app/SideBar.h"

#include "app/MenuRights.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// Item captions of a group, in table order.
QStringList captions(const SideBarGroup &group)
{
    QStringList all;
    for (const SideBarItem &item : group.items) {
        all << item.caption;
    }
    return all;
}

TEST(SideBarTable, GroupsHoldTheirItemsInOrder)
{
    const QList<SideBarGroup> &groups = SideBar::groups();
    ASSERT_EQ(groups.size(), SideBar::GroupCount);
    // Captions keep the ampersand that marks the group's access key.
    EXPECT_EQ(groups[0].caption, "Da&ta Entry");
    EXPECT_EQ(
        captions(groups[0]),
        QStringList({"Assessment", "Charge Entry", "In-Patient Request Entry", "CSR Request", "Pharmacy Request"}));
    EXPECT_EQ(groups[1].caption, "Res&ults");
    EXPECT_EQ(captions(groups[1]), QStringList({"Result Entry", "Result Inquiry", "Result Cancellation"}));
    EXPECT_EQ(groups[2].caption, "&File Maintenance");
    EXPECT_EQ(captions(groups[2]),
              QStringList({"Request Cancellation", "Re-Print Chargeslip", "Assessment Status", "Patient's Ledger",
                           "Walk-In Master File", "Build File"}));
    EXPECT_EQ(groups[3].caption, "R&eports");
    EXPECT_EQ(captions(groups[3]),
              QStringList({"Transaction Report", "Monthly Report", "Statistical Report", "Daily Income Report",
                           "Cancelled Procedures", "Nuclear Exams"}));
    EXPECT_EQ(groups[4].caption, "&Quit Application");
    EXPECT_EQ(captions(groups[4]), QStringList({"Quit Application", "LogOff", "User Settings"}));

    // Each group's first icon number, in group order.
    const int bases[] = {1, 10, 20, 30, 40};
    for (int g = 0; g < SideBar::GroupCount; ++g) {
        EXPECT_EQ(groups[g].iconBase, bases[g]);
    }
    EXPECT_EQ(SideBar::item(0, 0)->toolTip, "Out-Patient Request Entry (CASH)");
    EXPECT_EQ(SideBar::item(2, 5)->toolTip, "Add/Edit Nuclear Procedures");
    EXPECT_EQ(SideBar::item(4, 1)->toolTip, "Change Active User");
    // item() answers nullptr for any position outside the table. Group 1 has items 0 to 2 only,
    // group 5 is one past the last group, and -1 is negative.
    EXPECT_EQ(SideBar::item(1, 3), nullptr);
    EXPECT_EQ(SideBar::item(5, 0), nullptr);
    EXPECT_EQ(SideBar::item(-1, 0), nullptr);
}

TEST(SideBarTable, RightsIdsOfTheItems)
{
    // An empty id means the item asks no right. CSR Request and Pharmacy Request share 18, while
    // Build File and all three items of the quit group ask none.
    const QStringList expected[] = {
        {"1", "2", "3", "18", "18"},          {"4", "5", "6"}, {"7", "8", "9", "10", "11", ""},
        {"12", "13", "14", "15", "16", "17"}, {"", "", ""},
    };
    for (int g = 0; g < SideBar::GroupCount; ++g) {
        QStringList ids;
        for (const SideBarItem &item : SideBar::groups()[g].items) {
            ids << item.rightsId;
        }
        EXPECT_EQ(ids, expected[g]) << "group " << g;
    }
}

TEST(SideBarStacking, SelectedGroupAndThoseBeforeHangFromTheTop)
{
    // Worked values: bottom = 7000 - 60 - 330 = 6610. With group 0 selected, groups 1 to 4 stack
    // up from the bottom at 5620, 5950, 6280 and 6610. With group 2 selected, groups 0 to 2 sit at
    // 0, 330 and 660, and groups 3 and 4 at 6280 and 6610. With the last group selected, every
    // group hangs from the top at i * h.
    const int h = 330;
    const int pane = 7000;
    const int bottom = pane - 60 - h;
    struct Case
    {
        int selected;
        QList<int> tops;
    };
    const Case cases[] = {
        {0, {0, bottom - 3 * h, bottom - 2 * h, bottom - h, bottom}},
        {2, {0, h, 2 * h, bottom - h, bottom}},
        {4, {0, h, 2 * h, 3 * h, 4 * h}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SideBar::groupButtonTops(c.selected, h, pane), c.tops) << "group " << c.selected;
    }
}

TEST(SideBarStacking, ItemsStartSixHundredBelowTheSelectedButton)
{
    // The first item is 600 below the selected button (660 + 600 = 1260), and each further item is
    // 900 lower, so item 5 is at 1260 + 4500 = 5760.
    EXPECT_EQ(SideBar::itemTop(660, 0), 1260);
    EXPECT_EQ(SideBar::itemTop(660, 5), 1260 + 5 * 900);
}

TEST(MenuRightsTable, EachGuardedItemChecksTheSideBarsRight)
{
    // Menu name mapped to its rights id. Several items share one id, such as the three reports
    // under 13 and the two daily-income reports under 15.
    const std::pair<const char *, const char *> table[] = {
        {"mnuAssessment", "1"},
        {"mnuOPDCashEntry", "2"},
        {"mnuOPDChargeEntry", "2"},
        {"mnuInRequest", "3"},
        {"mnuResultEntry", "4"},
        {"mnuResultEditing", "5"},
        {"mnuResultCancellation", "6"},
        {"mnuCancellation", "7"},
        {"mnuReprintChargeSlip", "8"},
        {"mnuAssessmentStatus", "9"},
        {"mnuLedger", "10"},
        {"mnuWalkIn", "11"},
        {"mnuAuditReport", "12"},
        {"mnuMonthlyByDate", "13"},
        {"mnuMonthlyByExam", "13"},
        {"mnuRequestingDoctorReport", "13"},
        {"mnuStatisticalReport", "14"},
        {"mnuDailyIncomeOPDIPD", "15"},
        {"mnuDailyIncomeCashPatient", "15"},
        {"mnuCancelledProcedures", "16"},
        {"mnuNucExams", "17"},
        // As the menu bar's own table says: no right.
        {"mnuBuildFile", ""},
        {"mnuReceivableEntry", ""},
        {"mnuVerification", ""},
        {"mnuReportAudit", ""},
        {"mnuReportReadersFee", ""},
        {"mnuReportDoctorTD", ""},
        {"mnuReportDoctorPD", ""},
        {"mnuReportCensusAllPatient", ""},
        {"mnuReportCensusbyStation", ""},
        {"mnuLogOff", ""},
        {"mnuExitTalaga", ""},
    };
    // rightsId must answer the empty id for the items that ask no right.
    for (const auto &[menu, right] : table) {
        EXPECT_EQ(MenuRights::rightsId(QString::fromLatin1(menu)), QString::fromLatin1(right)) << menu;
    }
}

} // namespace

// The polls' procedures with and without waiting work, their call texts, the housekeeping at load,
// the birthday read, and a failing poll reported once per spell of failures.
#include "app/AlertPolls.h"
#include "app/BirthdayGreeting.h"
#include "app/PollFailures.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace {

class PollsTest : public ::testing::Test
{
protected:
    void wardRequest(const char *number, const char *revenue, const char *status, const char *when)
    {
        folder.insert("STATION..tbNurseCommunicationFile",
                      {{"RequestNum", number},
                       {"IdNum", "100102"},
                       {"HospNum", "0000102"},
                       {"PatientType", "I"},
                       {"RoomID", "P305"},
                       {"RevenueID", revenue},
                       {"ItemID", "105"},
                       {"Description", "THYROID SCAN"},
                       {"Classification", "ROUTINE"},
                       {"Remarks", "ON METHIMAZOLE"},
                       {"UserID", "3102"},
                       {"RequestDate", when},
                       {"RecordStatus", status}});
    }

    void notice(const char *idNum, bool cleared)
    {
        folder.insert("STATION..tbDischargeNotice", {{"IdNum", idNum}, {"NoticeDate", "2026-12-05 09:30:00"}});
        if (cleared) {
            folder.insert("tbNucDischargeClearance",
                          {{"IdNum", idNum}, {"ClearDate", "2026-12-05 10:00:00"}, {"UserID", "1203"}});
        }
    }

    void prepaid(const char *revenue, bool printed)
    {
        folder.insert("tbNucPrepaidRequest",
                      {{"RevenueID", revenue},
                       {"RefNum", "CS-0007781"},
                       {"IdNum", "500106B"},
                       {"HospNum", "0000114"},
                       {"ItemID", "101"},
                       {"RequestDate", "2026-12-05 08:05:00"},
                       {"PrintStatus", printed}});
    }

    TestDataFolder folder;
};

TEST_F(PollsTest, PendingWardRequestsAreTheDepartmentsRowsWithoutStatus)
{
    folder.insert(
        "PATIENT_DATA..tbMaster",
        {{"HospNum", "0000102"}, {"LastName", "SORIANO"}, {"FirstName", "LETICIA"}, {"MiddleName", "GARCIA"}});
    EXPECT_FALSE(AlertPolls::pendingWardRequests(folder.connection()));

    wardRequest("WR-1", "NU", "X", "2026-12-05 08:00:00"); // processed
    wardRequest("WR-2", "RA", "", "2026-12-05 08:00:00"); // another department's
    EXPECT_FALSE(AlertPolls::pendingWardRequests(folder.connection()));

    wardRequest("WR-4", "NU", "", "2026-12-05 10:40:00");
    wardRequest("WR-3", "NU", "", "2026-12-05 10:05:00");
    EXPECT_TRUE(AlertPolls::pendingWardRequests(folder.connection()));

    // The columns the ward-request list binds, in order, oldest request first.
    db::Recordset rows = folder.connection().call("sp_Nuclear_NurseCommunication");
    QStringList names;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        names << rows.fieldName(i);
    }
    EXPECT_EQ(names,
              QStringList({"RequestDate", "Adm.No.", "Patient Name", "Room ID", "ExamCode", "Exam Description",
                           "Remarks", "UserID", "PatientType", "RequestNum", "HospNum", "Classification"}));
    EXPECT_EQ(rows["RequestNum"].toString(), "WR-3");
    EXPECT_EQ(rows["Patient Name"].toString(), "SORIANO, LETICIA GARCIA");
    EXPECT_EQ(rows["Adm.No."].toString(), "100102");
}

TEST_F(PollsTest, DischargeNoticesWaitUntilTheDepartmentClearsThem)
{
    EXPECT_FALSE(AlertPolls::dischargeNoticesWaiting(folder.connection()));
    notice("100103", true);
    EXPECT_FALSE(AlertPolls::dischargeNoticesWaiting(folder.connection()));
    notice("100106", false);
    EXPECT_TRUE(AlertPolls::dischargeNoticesWaiting(folder.connection()));
    EXPECT_EQ(folder.connection().call("Nuclear..spNuclear_LoadDischargeNoticeCount")["recCount"].toInteger(), 1);
}

TEST_F(PollsTest, PrepaidRequestsOfTheRevenueIdNotYetPrinted)
{
    EXPECT_FALSE(AlertPolls::prepaidRequests(folder.connection(), "NU"));
    prepaid("NU", true);
    prepaid("RA", false);
    EXPECT_FALSE(AlertPolls::prepaidRequests(folder.connection(), "NU"));
    prepaid("NU", false);
    EXPECT_TRUE(AlertPolls::prepaidRequests(folder.connection(), "NU"));
}

TEST_F(PollsTest, PollsAreLoggedAsPollsWithTheirCallTexts)
{
    db::CallLog::instance().clear();
    AlertPolls::pendingWardRequests(folder.connection());
    AlertPolls::dischargeNoticesWaiting(folder.connection());
    AlertPolls::prepaidRequests(folder.connection(), "NU");
    QStringList texts;
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls(db::Origin::Poll)) {
        texts << entry.text();
    }
    EXPECT_EQ(texts,
              QStringList({"sp_Nuclear_NurseCommunication", "Nuclear..spNuclear_LoadDischargeNoticeCount",
                           "NUCLEAR..sp_Nuclear_PrepaidCheckRequest 'NU'"}));
    EXPECT_TRUE(db::CallLog::instance().calls(db::Origin::Program).isEmpty());
}

TEST_F(PollsTest, HousekeepingRemovesOnlyAssessmentLinesRevokedBeforeToday)
{
    auto line = [this](const char *number, const char *status, const Value &revoked) {
        folder.insert("tbNucCashAssessment",
                      {{"AssessmentNum", "NU100"},
                       {"RequestNum", number},
                       {"HospNum", "W0001"},
                       {"IdNum", "W0001"},
                       {"TransDate", "2026-12-01 09:00:00"},
                       {"ItemID", "101"},
                       {"RevenueID", "NU"},
                       {"RecordStatus", status},
                       {"RevokeDate", revoked}});
    };
    line("NU1", "R", "2026-12-04 17:00:00"); // revoked yesterday: removed
    line("NU2", "R", "2026-12-05 08:00:00"); // revoked today: kept
    line("NU3", "", Value()); // open: kept
    line("NU4", "R", Value()); // revoked without a date: kept
    folder.insert("tbNucMaster",
                  {{"RequestNum", 7},
                   {"HospNum", "W0001"},
                   {"IdNum", "W0001"},
                   {"ItemID", "101"},
                   {"RevenueID", "NU"},
                   {"RefNum", "C1J"},
                   {"TransDate", "2026-11-01 09:00:00"},
                   {"RequestStatus", "R"},
                   {"CancelDate", "2026-11-02 09:00:00"}});

    folder.connection().call("sp_Nuclear_DeleteRevokedData");

    EXPECT_EQ(folder
                  .scalar("SELECT group_concat(RequestNum, ',') FROM (SELECT RequestNum FROM tbNucCashAssessment "
                          "ORDER BY RequestNum)")
                  .toString(),
              "NU2,NU3,NU4");
    EXPECT_EQ(folder.count("tbNucMaster"), 1) << "cancelled requests stay for the reports";
}

TEST_F(PollsTest, BirthdayGreetingReadsTheEmployeesBirthDate)
{
    folder.insert("PASSWORD..tbPasswordMain", {{"EmployeeID", "1201"}, {"BirthDate", "1985-12-05"}});
    folder.insert("PASSWORD..tbPasswordMain", {{"EmployeeID", "1203"}, {"BirthDate", "1990-06-05"}});
    folder.insert("PASSWORD..tbPasswordMain", {{"EmployeeID", "1204"}});
    const QDate today(2026, 12, 5);
    EXPECT_EQ(BirthdayGreeting::greetingFor(folder.connection(), " 1201 ", today), "Happy BirthDay!!!");
    EXPECT_EQ(BirthdayGreeting::greetingFor(folder.connection(), "1203", today), "");
    EXPECT_EQ(BirthdayGreeting::greetingFor(folder.connection(), "1204", today), "") << "no birth date";
    EXPECT_EQ(BirthdayGreeting::greetingFor(folder.connection(), "9999", today), "") << "no employee row";
}

TEST_F(PollsTest, AFailingPollIsReportedOnceUntilItSucceedsAgain)
{
    ScriptedUi ui;
    PollFailures failures;
    auto failing = [] {
        throw std::runtime_error("The hospital server cannot be reached.");
    };
    auto working = [] {
    };

    ui.expectMessage("The hospital server cannot be reached.")
        .withIcon(ui::Icon::Critical)
        .withButtons(ui::Buttons::OK);
    EXPECT_FALSE(failures.run(PollFailures::Poll::PendingRequests, failing));
    EXPECT_FALSE(failures.run(PollFailures::Poll::PendingRequests, failing)) << "not shown a second time";
    ui.verify();

    ui.expectMessage("The hospital server cannot be reached.");
    EXPECT_FALSE(failures.run(PollFailures::Poll::PrepaidRequests, failing)) << "each poll reports its own";
    ui.verify();

    EXPECT_TRUE(failures.run(PollFailures::Poll::PendingRequests, working));
    ui.expectMessage("The hospital server cannot be reached.");
    EXPECT_FALSE(failures.run(PollFailures::Poll::PendingRequests, failing)) << "shown again after a success";
    EXPECT_EQ(ui.messages().size(), 3);
}

} // namespace

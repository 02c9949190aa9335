// The polls' procedures with and without waiting work, their call texts, the housekeeping at load,
// the birthday read, and failing polls told once per outage.
#include "app/AlertPolls.h"
#include "app/BirthdayGreeting.h"
#include "app/PollFailures.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own TestDataFolder, and the helpers below write rows straight into the tables
// that the polls and stored procedures read.
class PollsTest : public ::testing::Test
{
protected:
    // Inserts one ward request for the same in-patient (hospital number 0000102, admission 100102,
    // room P305). Only the request number, revenue id, record status and request date vary. An
    // empty status leaves the request unprocessed, and a revenue id other than NU puts it in
    // another department.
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

    // Inserts a discharge notice for idNum. When cleared is set, it also inserts a clearance row
    // with the same IdNum, and a notice with that row is no longer waiting.
    void notice(const char *idNum, bool cleared)
    {
        folder.insert("STATION..tbDischargeNotice", {{"IdNum", idNum}, {"NoticeDate", "2026-12-05 09:30:00"}});
        if (cleared) {
            folder.insert("tbNucDischargeClearance",
                          {{"IdNum", idNum}, {"ClearDate", "2026-12-05 10:00:00"}, {"UserID", "1203"}});
        }
    }

    // Inserts a prepaid request under the given revenue id, with PrintStatus taken from printed.
    // The poll below counts only rows of the asked revenue id whose PrintStatus is false.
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

    // The test database. connection() is what the polls and the stored-procedure calls run on,
    // while insert, scalar and count touch its tables directly.
    TestDataFolder folder;
};

TEST_F(PollsTest, PendingWardRequestsAreTheDepartmentsRowsWithoutStatus)
{
    folder.insert(
        "PATIENT_DATA..tbMaster",
        {{"HospNum", "0000102"}, {"LastName", "SORIANO"}, {"FirstName", "LETICIA"}, {"MiddleName", "GARCIA"}});
    // Only the patient's master row exists and there is no request yet, so the poll answers false.
    EXPECT_FALSE(AlertPolls::pendingWardRequests(folder.connection()));

    wardRequest("WR-1", "NU", "X", "2026-12-05 08:00:00"); // processed
    wardRequest("WR-2", "RA", "", "2026-12-05 08:00:00"); // another department's
    // Neither row qualifies: WR-1 has a status and WR-2 belongs to RA. One failed condition is
    // enough to exclude a row.
    EXPECT_FALSE(AlertPolls::pendingWardRequests(folder.connection()));

    // WR-4 is inserted before WR-3 but is dated later. The check of the first row below therefore
    // shows the list is ordered by RequestDate (10:05 before 10:40), not by insertion.
    wardRequest("WR-4", "NU", "", "2026-12-05 10:40:00");
    wardRequest("WR-3", "NU", "", "2026-12-05 10:05:00");
    EXPECT_TRUE(AlertPolls::pendingWardRequests(folder.connection()));

    // The columns the ward-request list binds, in order, oldest request first.
    db::Recordset rows = folder.connection().call("sp_Nuclear_NurseCommunication");
    // Collects the field names in column order, so the comparison below also checks their order.
    QStringList names;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        names << rows.fieldName(i);
    }
    EXPECT_EQ(names,
              QStringList({"RequestDate", "Adm.No.", "Patient Name", "Room ID", "ExamCode", "Exam Description",
                           "Remarks", "UserID", "PatientType", "RequestNum", "HospNum", "Classification"}));
    EXPECT_EQ(rows["RequestNum"].toString(), "WR-3");
    // The name is built from the tbMaster row matched by HospNum, as "LAST, FIRST MIDDLE".
    EXPECT_EQ(rows["Patient Name"].toString(), "SORIANO, LETICIA GARCIA");
    // Adm.No. carries the request's IdNum.
    EXPECT_EQ(rows["Adm.No."].toString(), "100102");
}

TEST_F(PollsTest, DischargeNoticesWaitUntilTheDepartmentClearsThem)
{
    EXPECT_FALSE(AlertPolls::dischargeNoticesWaiting(folder.connection()));
    notice("100103", true);
    EXPECT_FALSE(AlertPolls::dischargeNoticesWaiting(folder.connection()));
    notice("100106", false);
    EXPECT_TRUE(AlertPolls::dischargeNoticesWaiting(folder.connection()));
    // Of the two notices, 100103 is cleared and 100106 is not, so recCount is 1.
    EXPECT_EQ(folder.connection().call("Nuclear..spNuclear_LoadDischargeNoticeCount")["recCount"].toInteger(), 1);
}

TEST_F(PollsTest, PrepaidRequestsOfTheRevenueIdNotYetPrinted)
{
    EXPECT_FALSE(AlertPolls::prepaidRequests(folder.connection(), "NU"));
    prepaid("NU", true);
    prepaid("RA", false);
    // The printed NU row and the unprinted RA row each fail one condition, so neither counts for
    // NU.
    EXPECT_FALSE(AlertPolls::prepaidRequests(folder.connection(), "NU"));
    prepaid("NU", false);
    EXPECT_TRUE(AlertPolls::prepaidRequests(folder.connection(), "NU"));
}

TEST_F(PollsTest, PollsAreLoggedAsPollsWithTheirCallTexts)
{
    // CallLog is a single shared instance, so it is emptied first; otherwise calls from earlier
    // tests would appear in texts.
    db::CallLog::instance().clear();
    AlertPolls::pendingWardRequests(folder.connection());
    AlertPolls::dischargeNoticesWaiting(folder.connection());
    AlertPolls::prepaidRequests(folder.connection(), "NU");
    QStringList texts;
    // Only entries logged with the Poll origin are read. A call's text includes its argument
    // quoted as SQL, as in 'NU'.
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls(db::Origin::Poll)) {
        texts << entry.text();
    }
    EXPECT_EQ(texts,
              QStringList({"sp_Nuclear_NurseCommunication", "Nuclear..spNuclear_LoadDischargeNoticeCount",
                           "NUCLEAR..sp_Nuclear_PrepaidCheckRequest 'NU'"}));
    // A poll's call must not also be logged as a program call.
    EXPECT_TRUE(db::CallLog::instance().calls(db::Origin::Program).isEmpty());
}

TEST_F(PollsTest, HousekeepingRemovesOnlyAssessmentLinesRevokedBeforeToday)
{
    // Adds one line of assessment NU100 with the given request number, status and RevokeDate. An
    // empty Value() leaves RevokeDate null.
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
    // A cancelled request in the master table whose CancelDate is a month old. The check at the
    // end shows the housekeeping leaves it in place.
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

    // The inner query sorts the request numbers that remain, and group_concat joins them with
    // commas, so the surviving lines come out in a fixed order.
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
    // Employee 1204 has a row but no BirthDate.
    folder.insert("PASSWORD..tbPasswordMain", {{"EmployeeID", "1204"}});
    const QDate today(2026, 12, 5);
    // The id with spaces around it still finds employee 1201. The birth date 1985-12-05 differs
    // from today's 2026-12-05 only in the year, and that still gives the greeting.
    EXPECT_EQ(BirthdayGreeting::greetingFor(folder.connection(), " 1201 ", today), "Happy BirthDay!!!");
    // The day matches (5) but the month does not (6 against 12), so no greeting: both month and
    // day are compared.
    EXPECT_EQ(BirthdayGreeting::greetingFor(folder.connection(), "1203", today), "");
    EXPECT_EQ(BirthdayGreeting::greetingFor(folder.connection(), "1204", today), "") << "no birth date";
    EXPECT_EQ(BirthdayGreeting::greetingFor(folder.connection(), "9999", today), "") << "no employee row";
}

// Every poll failing while the database is away makes one message, worded for a check in the
// background and holding none of the failure's own text; the first success of any poll ends the
// outage silently, and the next outage is told again. A poll whose own failure was told stays quiet
// until it succeeds itself.
TEST_F(PollsTest, FailingPollsTellOneMessagePerOutage)
{
    using Poll = PollFailures::Poll;
    // One row per poll run, in order: which poll runs, whether it throws, whether that run must
    // raise the message, and a label printed on a failed check. For example, row 12
    // (DischargeNotices, told in the outage begun at row 9) stays quiet, while row 13's
    // PrepaidRequests is told.
    const struct
    {
        Poll poll;
        bool fails;
        bool told;
        const char *step;
    } steps[] = {
        {Poll::PendingRequests, true, true, "the outage's first failure"},
        {Poll::DischargeNotices, true, false, "a second poll in the same outage"},
        {Poll::PrepaidRequests, true, false, "a third"},
        {Poll::Deposits, true, false, "a fourth"},
        {Poll::PendingRequests, true, false, "the first poll again"},
        {Poll::DischargeNotices, false, false, "the database answers again"},
        {Poll::PendingRequests, false, false, "every poll recovers silently"},
        {Poll::PrepaidRequests, false, false, "and another"},
        {Poll::DischargeNotices, true, true, "a new outage"},
        {Poll::PrepaidRequests, true, false, "within it"},
        {Poll::PendingRequests, false, false, "over again"},
        {Poll::DischargeNotices, true, false, "the told poll, not yet recovered itself"},
        {Poll::PrepaidRequests, true, true, "a poll not told in this spell"},
    };
    // ScriptedUi records the messages shown. expectMessage queues the message each telling step
    // must show, and verify checks the queue at the end.
    ScriptedUi ui;
    // A single PollFailures instance keeps the outage state across every step, so the steps depend
    // on their order.
    PollFailures failures;
    // Throws an exception whose detail text must never reach the message.
    const auto failing = [] {
        throw std::runtime_error("Detail: database is locked");
    };
    // Running count of the messages expected so far. After each step, the number shown must equal
    // it, so a step that tells twice or one that tells when it should stay quiet fails right
    // there.
    int told = 0;
    for (const auto &step : steps) {
        // The expectation is queued before the run, because the message is shown while the run is
        // in progress.
        if (step.told) {
            ui.expectMessage(PollFailures::message()).withIcon(ui::Icon::Critical).withButtons(ui::Buttons::OK);
            ++told;
        }
        // run answers true when the poll succeeds and false when it throws. The std::function
        // wrapper gives both arms of the conditional one type.
        EXPECT_EQ(failures.run(
                      step.poll, step.fails ? std::function<void()>(failing) : [] {}),
                  !step.fails)
            << step.step;
        EXPECT_EQ(ui.messages().size(), told) << step.step;
    }
    // Fails if a queued message was never shown.
    ui.verify();
    const QString said = PollFailures::message();
    EXPECT_FALSE(said.contains(QStringLiteral("database is locked")));
    EXPECT_FALSE(said.contains(QStringLiteral("Save")));
    EXPECT_TRUE(said.contains(QStringLiteral("keeps checking by itself")));
}

// The outage message names every background check, the deposits' among them: one outage fails them all.
TEST(PollFailuresMessage, NamesEveryCheckThatFails)
{
    const QString said = PollFailures::message();
    // All four polls are named in one parenthesised list, in this order.
    EXPECT_TRUE(said.contains(QStringLiteral("(ward requests, discharge notices, prepaid requests, deposits)")))
        << said.toStdString();
}

} // namespace

// Sign-in against guessing: a code with too many wrong passwords in a row waits, on every
// workstation, known or not; and an unknown code is refused at the cost of a known one.
#include "platform/suite/SignInCheck.h"

#include "hospitaldb/PasswordHash.h"
#include "hospitaldb/ServerClock.h"
#include "platform/db/Connection.h"
#include "platform/suite/SuiteTestData.h"
#include "platform/suite/clsOperator.h"
#include "support/ScriptedUi.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using Corvane_Session::OperatorAccount;
using Corvane_Session::SignInCheck;
using Outcome = SignInCheck::Outcome;
using namespace suitetest;

namespace {

class SignInCheckTest : public ::testing::Test
{
protected:
    SignInCheckTest()
    {
        for (const Employee &employee : {Technologist, Clerk}) {
            addEmployee(data, employee);
        }
    }

    // One attempt on a workstation's connection.
    Outcome attempt(const std::shared_ptr<db::Connection> &workstation, const QString &code, const QString &password)
    {
        OperatorAccount account;
        SignInCheck check(workstation);
        const Outcome outcome = check.check(code, password, QStringLiteral("5"), account);
        lastWait = check.waitSeconds();
        return outcome;
    }

    TestDataFolder data;
    std::shared_ptr<db::Connection> first = std::make_shared<db::Connection>(data.path());
    std::shared_ptr<db::Connection> second = std::make_shared<db::Connection>(data.path());
    int lastWait = 0;
};

} // namespace

TEST_F(SignInCheckTest, RepeatedFailuresOfOneCodeWaitOnEveryWorkstation)
{
    const QString clerk = QString::fromLatin1(Clerk.code);
    const QString password = QString::fromLatin1(Clerk.password);
    for (int i = 0; i < SignInCheck::FreeFailures; ++i) {
        EXPECT_EQ(attempt(first, clerk, "guess"), Outcome::WrongPair);
    }
    EXPECT_EQ(attempt(first, clerk, password), Outcome::LockedOut) << "the right password waits too";
    EXPECT_EQ(lastWait, 30);
    EXPECT_EQ(attempt(second, QStringLiteral(" 1203 "), password), Outcome::LockedOut) << "another workstation";
    EXPECT_EQ(attempt(second, QString::fromLatin1(Technologist.code), QString::fromLatin1(Technologist.password)),
              Outcome::Accepted)
        << "other codes are not held up";

    // An unknown code is treated alike, so the wait tells nothing about which codes exist.
    for (int i = 0; i < SignInCheck::FreeFailures; ++i) {
        EXPECT_EQ(attempt(first, "9999", "guess"), Outcome::WrongPair);
    }
    EXPECT_EQ(attempt(first, "9999", "guess"), Outcome::LockedOut);

    hospitaldb::ServerClock::setFixed(TestDataFolder::serverTime().addSecs(20));
    EXPECT_EQ(attempt(second, clerk, password), Outcome::LockedOut);
    EXPECT_EQ(lastWait, 10);
    hospitaldb::ServerClock::setFixed(TestDataFolder::serverTime().addSecs(31));
    EXPECT_EQ(attempt(second, clerk, password), Outcome::Accepted);
    // The success cleared the count: three more wrong passwords before the next wait.
    for (int i = 0; i < SignInCheck::FreeFailures; ++i) {
        EXPECT_EQ(attempt(first, clerk, "guess"), Outcome::WrongPair);
    }
    EXPECT_EQ(attempt(first, clerk, password), Outcome::LockedOut);

    // The waits double with each further failure, up to ten minutes.
    const std::pair<int, int> waits[] = {{0, 0}, {2, 0}, {3, 30}, {4, 60}, {5, 120}, {7, 480}, {8, 600}, {40, 600}};
    for (const auto &[failures, seconds] : waits) {
        EXPECT_EQ(SignInCheck::lockSeconds(failures), seconds) << failures;
    }
    EXPECT_EQ(SignInCheck::refusalText(Outcome::LockedOut, 30),
              "Too many wrong passwords were typed for this employee code. Try again in 30 seconds.");
    EXPECT_EQ(SignInCheck::refusalText(Outcome::LockedOut, 600),
              "Too many wrong passwords were typed for this employee code. Try again in 10 minutes.");
}

TEST_F(SignInCheckTest, TheSignInDialogSaysHowLongTheCodeWaits)
{
    ScriptedUi ui;
    for (int i = 0; i < SignInCheck::FreeFailures; ++i) {
        ui.expectMessage("The employee code or password is not correct.");
    }
    ui.expectMessage("Too many wrong passwords were typed for this employee code. Try again in 30 seconds.")
        .withIcon(ui::Icon::Exclamation)
        .withTitle("Sign In");
    ui.onModal<Corvane_Session::frmSignIn>([](Corvane_Session::frmSignIn &dialog) {
        for (int i = 0; i < SignInCheck::FreeFailures; ++i) {
            enterPair(dialog, Clerk.code, "guess");
        }
        enterPair(dialog, Clerk.code, Clerk.password);
        dialog.cmdCancel->click();
    });
    qputenv("VINTREL_DATA", data.path().toUtf8());
    Corvane_Session::clsOperator session;
    session.ShowMain();
    qunsetenv("VINTREL_DATA");
    EXPECT_FALSE(session.Connected());
}

// Refusing an unknown or an inactive code takes as long as refusing a known code's
// wrong password (before, 0.04 ms against some 250 ms): the kinds are timed in turn, round by round,
// and each kind's fastest time is compared (the machine's load only ever adds time).
TEST(SignInCost, UnknownCodesAreRefusedAtTheCostOfKnownOnes)
{
    TestDataFolder data;
    const QString hash = hospitaldb::hashPassword(QStringLiteral("Kalesa 1896 Road")); // production limits
    data.insert("PASSWORD..tbPasswordMain", {{"EmployeeID", "1201"}, {"DeptCode", "5"}, {"PasswordHash", hash}});
    data.insert("PASSWORD..tbPasswordMain",
                {{"EmployeeID", "1202"}, {"DeptCode", "5"}, {"PasswordHash", hash}, {"Status", "I"}});
    const auto workstation = std::make_shared<db::Connection>(data.path());
    const QStringList codes {"1201", "9999", "1202"}; // known first
    std::vector<std::vector<qint64>> times(codes.size());
    for (int round = 0; round < 6; ++round) {
        for (int kind = 0; kind < codes.size(); ++kind) {
            OperatorAccount account;
            QElapsedTimer timer;
            timer.start();
            const Outcome outcome = SignInCheck(workstation).check(codes[kind], "Kalesa 1896 Road?", "5", account);
            times[kind].push_back(timer.nsecsElapsed());
            EXPECT_EQ(outcome, Outcome::WrongPair);
            data.connection().execute("DELETE FROM PASSWORD..tbSignInFailures"); // no code ever waits here
        }
    }
    const auto fastest = [&times](int kind) {
        return double(*std::min_element(times[kind].begin(), times[kind].end()));
    };
    for (int kind = 1; kind < codes.size(); ++kind) {
        const double ratio = fastest(kind) / fastest(0);
        // Wide enough for a machine busy with other work (ratios of 1/3 and 4 were seen there); the fault
        // it guards against was a ratio of 1 to 5,000.
        EXPECT_GT(ratio, 1.0 / 10) << qPrintable(codes[kind]);
        EXPECT_LT(ratio, 10.0) << qPrintable(codes[kind]);
    }
}

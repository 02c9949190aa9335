// The operator component: sign-in against the stored hashes, refusals and retries, cancel, the signed-in
// employee's members, the password prompt again, and that no password is kept anywhere.
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/suite/SuiteTestData.h"
#include "platform/suite/clsOperator.h"
#include "platform/suite/frmSignIn.h"
#include "support/FileModes.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using Corvane_Session::clsOperator;
using Corvane_Session::frmSignIn;
using namespace suitetest;

namespace {

// The same wording is expected for an unknown code, an empty code and a wrong password.
const QString Refused = QStringLiteral("The employee code or password is not correct.");
const QString SettingsPassword = QStringLiteral("Rights Gate 2026");

// The settings prompt shows only the password box, so this types the password and presses OK
// without touching the code field.
void enterSettingsPassword(frmSignIn &dialog, const QString &password)
{
    QTest::keyClicks(dialog.txtPassword.get(), password);
    dialog.cmdOK->click();
}

class OperatorTest : public ::testing::Test
{
protected:
    OperatorTest()
    {
        // VINTREL_DATA sends the operator component to this test's folder. The destructor removes
        // it so that no later test inherits the path.
        qputenv("VINTREL_DATA", data.path().toUtf8());
        for (const Employee &employee : {Technologist, Clerk, Administrator, Nurse}) {
            addEmployee(data, employee);
        }
    }
    ~OperatorTest() override { qunsetenv("VINTREL_DATA"); }

    void setSettingsPassword()
    {
        // Only the hash of the settings password is written. Until this runs, checkusersettings
        // has no hash to compare against.
        data.connection().execute(QStringLiteral("UPDATE PASSWORD..tbOperatorSettings SET SettingsPasswordHash = ?"),
                                  {hospitaldb::hashPassword(SettingsPassword, hospitaldb::Strength::Minimum)});
    }

    ExpectedMessage &expectRefusal(const QString &text = Refused)
    {
        // Queues one expected message with an exclamation icon, an OK button and the "Sign In"
        // title. The return lets a caller add further checks.
        return ui.expectMessage(text).withIcon(ui::Icon::Exclamation).withButtons(ui::Buttons::OK).withTitle("Sign In");
    }

    TestDataFolder data;
    ScriptedUi ui;
    clsOperator session;
};

TEST_F(OperatorTest, RefusedPairsAreSaidAndTheUserTriesAgainUntilSignedIn)
{
    struct Attempt
    {
        QString code;
        QString password;
    };
    // The password is the exact text: without its trailing blank it is wrong.
    const QList<Attempt> refused {{"9999", Technologist.password},
                                  {"", Technologist.password},
                                  {Technologist.code, "blue heron 7"},
                                  {Technologist.code, Clerk.password}};
    // One refusal is queued for each refused pair, and they are used up in the order the pairs are
    // entered.
    for (int i = 0; i < refused.size(); ++i) {
        expectRefusal();
    }
    ui.onModal<frmSignIn>([&](frmSignIn &dialog) {
        for (const Attempt &attempt : refused) {
            enterPair(dialog, attempt.code, attempt.password);
            ASSERT_TRUE(dialog.isLoaded()) << "a refused pair keeps the dialog open";
            EXPECT_EQ(dialog.txtPassword->text(), "") << "the refused password is cleared";
        }
        // The code is padded with blanks and still signs in, so the code is trimmed while the
        // password is not.
        enterPair(dialog, QStringLiteral(" 1201 "), Technologist.password);
    });

    // The department is set before ShowMain and matches the technologist's department, so this
    // employee may sign in.
    session.setPasswordDeptCode("5");
    session.ShowMain();

    EXPECT_TRUE(session.Connected());
    EXPECT_EQ(session.sqlconnection()->State(), 1);
    EXPECT_EQ(session.employeecode(), "1201");
    EXPECT_EQ(session.employeename(), "NAVARRO, PAULO C.");
    EXPECT_EQ(session.PasswordDeptCode(), "5");
    EXPECT_EQ(session.UserID(), "1201");
    // The server name is the data folder's path, and the database name is fixed.
    EXPECT_EQ(session.ServerName(), data.path());
    EXPECT_EQ(session.Database(), "NUCLEAR");
    EXPECT_EQ(session.serverpassword(), "") << "the stand-in server has no database password";
    EXPECT_FALSE(session.HAVE_RIGHTS("A"));
}

TEST_F(OperatorTest, AdministrationReportsItsOwnDepartmentAndOperatorRights)
{
    ui.onModal<frmSignIn>(signInAs(Administrator));
    session.setPasswordDeptCode("5");
    session.ShowMain();

    ASSERT_TRUE(session.Connected());
    // The department asked for is "5", yet after the administrator signs in the component reports
    // "00".
    EXPECT_EQ(session.PasswordDeptCode(), "00");
    EXPECT_TRUE(session.HAVE_RIGHTS("A"));
    // Rights are single letters compared without regard to case. An empty string or a longer one
    // is never granted.
    EXPECT_TRUE(session.HAVE_RIGHTS("a"));
    EXPECT_FALSE(session.HAVE_RIGHTS("B"));
    EXPECT_FALSE(session.HAVE_RIGHTS(""));
    EXPECT_FALSE(session.HAVE_RIGHTS("AA"));
}

TEST_F(OperatorTest, AnotherDepartmentsEmployeeIsRefusedAndCancelLeavesItNotConnected)
{
    // The nurse's password is right, but the department check refuses her with its own message.
    // Cancel then closes the dialog without signing anyone in.
    expectRefusal("This employee does not sign in to this department.");
    ui.onModal<frmSignIn>([](frmSignIn &dialog) {
        enterPair(dialog, Nurse.code, Nurse.password);
        dialog.cmdCancel->click();
    });
    session.setPasswordDeptCode("5");
    session.ShowMain();

    EXPECT_FALSE(session.Connected());
    // After the cancel the connection is still unopened (state 0) and no employee code is set.
    EXPECT_EQ(session.sqlconnection()->State(), 0);
    EXPECT_EQ(session.employeecode(), "");
    EXPECT_FALSE(session.HAVE_RIGHTS("A"));
}

TEST_F(OperatorTest, InactiveEmployeesAndEmptyHashesGrantNothing)
{
    data.insert("PASSWORD..tbPasswordMain", {{"EmployeeID", "1299"}, {"Name", "NO PASSWORD"}, {"DeptCode", "5"}});
    data.insert("PASSWORD..tbPasswordMain",
                {{"EmployeeID", "1298"},
                 {"Name", "LEFT THE HOSPITAL"},
                 {"DeptCode", "5"},
                 {"Status", "I"},
                 {"PasswordHash", hospitaldb::hashPassword("gone", hospitaldb::Strength::Minimum)}});
    expectRefusal();
    expectRefusal();
    ui.onModal<frmSignIn>([](frmSignIn &dialog) {
        // A row with no stored hash does not accept an empty password, and an inactive row with
        // the right password is refused too. Both get the generic message.
        enterPair(dialog, "1299", "");
        enterPair(dialog, "1298", "gone");
        // Escape in the password box closes the dialog as Cancel does.
        QTest::keyClick(dialog.txtPassword.get(), Qt::Key_Escape);
    });
    session.ShowMain();
    EXPECT_FALSE(session.Connected());
}

TEST_F(OperatorTest, AMissingDataFolderIsReportedAndLeavesItNotConnected)
{
    qputenv("VINTREL_DATA", QDir(data.path()).filePath("nowhere").toUtf8());
    // The message only has to start with the missing path. It carries the critical icon, and no
    // sign-in dialog is scripted because none should appear.
    ui.expectMessageStartingWith("The hospital data folder " + QDir(data.path()).filePath("nowhere")
                                 + " does not exist")
        .withIcon(ui::Icon::Critical);
    session.ShowMain();
    EXPECT_FALSE(session.Connected());
    EXPECT_TRUE(session.OpenFailed()) << "unlike a cancelled sign-in";
}

// The window comes first: the database is opened once it is on screen, before the user presses OK.
TEST_F(OperatorTest, TheDatabaseOpensOnceTheSignInIsOnScreen)
{
    ui.onModal<frmSignIn>([this](frmSignIn &dialog) {
        EXPECT_EQ(session.sqlconnection()->State(), 0) << "not before the window";
        // Polls for up to 5000 ms while the dialog waits, so the connection has to open without
        // any button being pressed.
        EXPECT_TRUE(QTest::qWaitFor([this] { return session.sqlconnection()->State() != 0; }, 5000))
            << "while the window waits for the user";
        signInAs(Clerk)(dialog);
    });
    session.ShowMain();
    EXPECT_TRUE(session.Connected());
    EXPECT_EQ(session.employeecode(), QString::fromLatin1(Clerk.code));
}

// A data folder every account can read is not signed into: the message names it and the remedy.
TEST_F(OperatorTest, AFolderEveryAccountCanReadIsRefusedBeforeTheSignIn)
{
    // Skipped when the data path is not a directory, since there are no folder file modes to test.
    if (!QFileInfo(data.path()).isDir()) {
        GTEST_SKIP() << "file modes are a data folder's, not a database server's";
    }
    // Mode 0755 lets every account read the folder, so ShowMain refuses with the critical message
    // before showing any dialog.
    ASSERT_EQ(::chmod(QFile::encodeName(data.path()).constData(), 0755), 0);
    ui.expectMessage(QStringLiteral("The hospital database is not private, so the program does not start.\n"
                                    "The data folder %1 can be read or changed by every account on this computer; "
                                    "make it private with: chmod o-rwx '%1'")
                         .arg(data.path()))
        .withIcon(ui::Icon::Critical);
    session.ShowMain();
    EXPECT_FALSE(session.Connected());
    EXPECT_TRUE(ui.modalsShown().isEmpty()) << "no sign-in dialog";

    // Mode 0750 takes away the other accounts' access but keeps the group's, and the sign-in then
    // goes ahead as usual.
    ASSERT_EQ(::chmod(QFile::encodeName(data.path()).constData(), 0750), 0);
    ui.onModal<frmSignIn>(signInAs(Clerk));
    session.ShowMain();
    EXPECT_TRUE(session.Connected()) << "group access is the administrator's choice";
}

// checkusersettings asks for the component's own password, not the signed-in employee's.
TEST_F(OperatorTest, CheckUserSettingsAsksForTheSettingsPassword)
{
    ui.onModal<frmSignIn>(signInAs(Clerk));
    session.setPasswordDeptCode("5");
    session.ShowMain();
    ASSERT_TRUE(session.Connected());
    ui.onModal<frmSignIn>([](frmSignIn &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "User Settings password");
        EXPECT_FALSE(dialog.txtEmployeeCode->isVisible()) << "the password alone is asked";
        enterSettingsPassword(dialog, SettingsPassword);
    });
    // Before any settings hash is stored, even the right settings password returns false.
    EXPECT_FALSE(session.checkusersettings()) << "no settings password is set yet: nothing opens";

    setSettingsPassword();
    // Right: true. Wrong, the employee's own sign-in password, or Cancel: false, and no message here.
    ui.onModal<frmSignIn>([](frmSignIn &dialog) { enterSettingsPassword(dialog, SettingsPassword); });
    EXPECT_TRUE(session.checkusersettings());
    // Both a wrong settings password and the clerk's own sign-in password fail, and each prompt
    // closes after one try.
    for (const char *refused : {"Rights Gate 2025", Clerk.password}) {
        ui.onModal<frmSignIn>([refused](frmSignIn &dialog) {
            enterSettingsPassword(dialog, QString::fromLatin1(refused));
            EXPECT_FALSE(dialog.isLoaded()) << "one attempt closes the prompt";
        });
        EXPECT_FALSE(session.checkusersettings()) << refused;
    }
    ui.onModal<frmSignIn>([](frmSignIn &dialog) { dialog.cmdCancel->click(); });
    EXPECT_FALSE(session.checkusersettings());
    // No expected message was queued, so checkusersettings reports each refusal only through its
    // return value.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OperatorTest, NoPasswordIsStoredLoggedOrShown)
{
    expectRefusal();
    ui.onModal<frmSignIn>([](frmSignIn &dialog) {
        // One refused pair and then the right one put both passwords through the sign-in before
        // the search below.
        enterPair(dialog, Technologist.code, Clerk.password);
        enterPair(dialog, Technologist.code, Technologist.password);
    });
    session.ShowMain();
    setSettingsPassword();
    ui.onModal<frmSignIn>([](frmSignIn &dialog) { enterSettingsPassword(dialog, SettingsPassword); });
    ASSERT_TRUE(session.checkusersettings());

    // Takes the whole data folder's contents as text, so any stored copy of a password would show
    // up.
    const QString everything = data.contents();
    QStringList logged;
    for (const db::CallLogEntry &entry : db::CallLog::instance().entries()) {
        logged << entry.text();
    }
    QStringList shown;
    for (const ui::Message &message : ui.messages()) {
        shown << message.text << message.title;
    }
    for (const Employee &employee : {Technologist, Clerk, Administrator, Nurse}) {
        // Trimmed so that the search also catches a copy stored without the trailing blank.
        const QString password = QString::fromLatin1(employee.password).trimmed();
        EXPECT_FALSE(everything.contains(password)) << employee.code;
        EXPECT_FALSE(logged.join('\n').contains(password)) << employee.code;
        EXPECT_FALSE(shown.join('\n').contains(password)) << employee.code;
    }
    EXPECT_FALSE(everything.contains(SettingsPassword));
    EXPECT_FALSE(logged.join('\n').contains(SettingsPassword));
    // Every employee row's hash has to carry the argon2id prefix; a row without it makes the two
    // counts differ.
    EXPECT_EQ(
        data.count("PASSWORD..tbPasswordMain"),
        data.scalar("SELECT count(*) FROM PASSWORD..tbPasswordMain WHERE PasswordHash LIKE '$argon2id$%'").toInteger());
    // Checks that the log had entries, so the searches of the logged text above had something to
    // search.
    EXPECT_FALSE(logged.isEmpty()) << "the sign-in reads through the logged connection";
}

} // namespace

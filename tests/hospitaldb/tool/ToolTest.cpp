// vintrel-db as a user runs it: demo set-up, passwords in and never out, generation, usage errors.
#include "FolderChecks.h"
#include "hospitaldb/DataFolder.h"
#include "hospitaldb/PasswordHash.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

using namespace hospitaldb;

namespace {

// exitCode stays −1 when the process did not start or did not exit normally. It then matches none
// of the codes 0, 1 and 2 that the tests expect.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built binary named by VINTREL_DB_TOOL. It writes all input, then closes stdin so the
// tool sees end of input. This is how the "given once" and "nothing given" cases end. Output is
// read only after the process finishes, with a wait of up to 300000 ms.
ToolRun tool(const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral(VINTREL_DB_TOOL), args);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "vintrel-db did not start";
        // After an ADD_FAILURE the test goes on with an empty run, whose exit code of −1 fails the
        // caller's checks.
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The employee code is bound as a parameter rather than pasted into the SQL. "<no employee>" marks
// a missing row. The tests compare with an empty QString to mean the employee exists but has no
// password yet.
QString storedHash(const QString &folder, const QString &employee)
{
    SqliteFolder data(folder);
    auto select = data.prepare(QStringLiteral("SELECT PasswordHash FROM PASSWORD.tbPasswordMain WHERE EmployeeID = ?"));
    select->bind(1, employee);
    return select->step() ? select->text(0) : QStringLiteral("<no employee>");
}

// A folder with the schema only and one employee without a password.
class PasswdTest : public ::testing::Test
{
protected:
    // The folder is a new "hospital" subfolder of the temporary directory. The employee row gives
    // no PasswordHash, so every passwd test starts from an employee without a password.
    void SetUp() override
    {
        m_folder = m_dir.filePath(QStringLiteral("hospital"));
        createDataFolder(m_folder);
        SqliteFolder(m_folder).exec(QStringLiteral(
            "INSERT INTO PASSWORD.tbPasswordMain (EmployeeID, Name, DeptCode) VALUES ('7001', 'TESTER, ANA', '5')"));
    }

    // QTemporaryDir removes the directory and everything in it when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_folder;
};

} // namespace

// The passwords exist only in the tool's standard output. Each one is checked against its stored
// hash and searched for in the raw bytes of every database file.
TEST(ToolTest, InitDemoMakesAWorkingDepartmentAndShowsItsPasswordsOnlyOnce)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    const ToolRun run = tool({QStringLiteral("init"), QStringLiteral("--demo"), folder});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);

    // MultilineOption makes ^ match at each line start. Codes and passwords are captured as runs
    // of non-blanks, so a printed password with a blank would be cut short.
    const QRegularExpression signInLine(QStringLiteral("^Demo sign-in: employee code (\\S+), password (\\S+)"),
                                        QRegularExpression::MultilineOption);
    QList<QPair<QString, QString>> signIns;
    for (const auto &match : signInLine.globalMatch(run.out)) {
        signIns << qMakePair(match.captured(1), match.captured(2));
    }
    const auto department
        = QRegularExpression(QStringLiteral("^Department password: (\\S+)$"), QRegularExpression::MultilineOption)
              .match(run.out);
    // At least two sign-ins are needed, because each password is also tried against another
    // sign-in's hash.
    ASSERT_GE(signIns.size(), 2) << qPrintable(run.out);
    ASSERT_TRUE(department.hasMatch()) << qPrintable(run.out);

    SqliteFolder data(folder);
    for (const auto &[code, password] : std::as_const(signIns)) {
        const QString hash = storedHash(folder, code);
        EXPECT_TRUE(verifyPassword(hash, password)) << qPrintable(code);
        // For sign-ins (A, pa) and (B, pb), A's hash is tried with pb and B's hash with pa. Each
        // must be refused.
        EXPECT_FALSE(
            verifyPassword(hash, signIns.first().second == password ? signIns.last().second : signIns.first().second));
        EXPECT_FALSE(folderContains(folder, password)) << "clear password of " << qPrintable(code) << " stored";
    }
    EXPECT_TRUE(verifyPassword(data.scalarText(QStringLiteral("SELECT OPDPassword FROM PATIENT_DATA.tbHospitalInfo")),
                               department.captured(1)));
    const auto settings
        = QRegularExpression(QStringLiteral("^User Settings password: (\\S+)$"), QRegularExpression::MultilineOption)
              .match(run.out);
    ASSERT_TRUE(settings.hasMatch()) << qPrintable(run.out);
    EXPECT_TRUE(
        verifyPassword(data.scalarText(QStringLiteral("SELECT SettingsPasswordHash FROM PASSWORD.tbOperatorSettings")),
                       settings.captured(1)));
    EXPECT_FALSE(folderContains(folder, settings.captured(1)));
    // Every password the demo generates is one vintrel-db passwd would take.
    for (const QString &password : {department.captured(1), settings.captured(1), signIns.first().second}) {
        EXPECT_GE(password.size(), 10) << qPrintable(password);
    }
    EXPECT_FALSE(folderContains(folder, department.captured(1)));
    // The build-file administrator signs in too: department code 00 with operator right A.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD.tbPasswordMain WHERE DeptCode = '00' "
                                         "AND OperatorRights LIKE '%A%' AND PasswordHash <> ''")),
              1);

    // The hospital record and the catalogue the program starts from.
    EXPECT_FALSE(data.scalarText(QStringLiteral("SELECT Company FROM PATIENT_DATA.tbHospitalInfo")).isEmpty());
    EXPECT_FALSE(data.scalarText(QStringLiteral("SELECT Address1 FROM PATIENT_DATA.tbHospitalInfo")).isEmpty());
    EXPECT_GE(data.scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbCoNucExam WHERE Status = 'A'")), 20);
    // The distinct non-empty form types, sorted and concatenated, must be exactly "GMRT". So the
    // catalogue has the four types G, M, R and T and no other.
    EXPECT_EQ(data.scalarText(QStringLiteral("SELECT group_concat(FormType, '') FROM (SELECT DISTINCT FormType FROM "
                                             "BUILD_FILE.tbCoNucExam WHERE FormType <> '' ORDER BY FormType)")),
              QStringLiteral("GMRT"));
    // There must be exactly five distinct room classes.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT RoomClassID) FROM BUILD_FILE.tbcoRoom")), 5);
    // Today's work: patients in the house, one under cash basis, a pending ward request, paid walk-ins.
    EXPECT_GT(data.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient WHERE BillingDate IS NULL")), 3);
    // Exactly one admission is flagged for cash basis.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient2 WHERE AskCashbasis <> 0")), 1);
    EXPECT_GT(
        data.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RecordStatus = ''")),
        0);
    EXPECT_GT(data.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashReceipt")), 0);
    // The demo's own numbering must leave every counter at or beyond the numbers its rows use.
    EXPECT_TRUE(counterProblems(data).isEmpty()) << qPrintable(counterProblems(data).join(QLatin1Char('\n')));

    // A second set-up into the same folder is refused and changes nothing.
    const ToolRun again = tool({QStringLiteral("init"), QStringLiteral("--demo"), folder});
    // Exit code 1 is a refusal, as distinct from 2 for a usage mistake.
    EXPECT_EQ(again.exitCode, 1);
    // The first sign-in still verifies, so the refused run did not rehash or replace its password.
    EXPECT_TRUE(verifyPassword(storedHash(folder, signIns.first().first), signIns.first().second));
}

// Patient records and password hashes are the owner's alone, whatever the umask: a new folder is 0700,
// an existing one loses other accounts' access (its group's stays), and every database file is 0600.
TEST(ToolTest, InitMakesTheFolderAndItsFilesPrivateWhateverTheUmask)
{
    // Under a zero umask nothing is masked from creation modes, so the 0600 and 0700 checked below
    // must come from the tool itself.
    const ScopedUmask open(0);
    QTemporaryDir dir;
    const QString created = dir.filePath(QStringLiteral("hospital"));
    const QString existing = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(existing));
    // The existing folder starts at 0777. Keeping 0770 afterwards shows that only the bits for
    // other accounts were removed.
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0777), 0);

    for (const QString &folder : {created, existing}) {
        const ToolRun run = tool({QStringLiteral("init"), folder});
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        for (const QString &name : databaseNames()) {
            // Every database the folder is made of is checked, not just one file.
            EXPECT_EQ(permissionBits(databaseFile(folder, name)), 0600) << qPrintable(name);
        }
    }
    EXPECT_EQ(permissionBits(created), 0700);
    EXPECT_EQ(permissionBits(existing), 0770);
}

// The password is sent twice, once per prompt. repeated(2) gives "  Kalesa 1896 \n  Kalesa 1896
// \n", and the blanks at both ends are part of the password.
TEST_F(PasswdTest, StoresAHashOfTheExactTextAndNeverTheText)
{
    const QString password = QStringLiteral("  Kalesa 1896 ");
    const ToolRun run = tool({QStringLiteral("passwd"), m_folder, QStringLiteral("7001")},
                             (password + QLatin1Char('\n')).toUtf8().repeated(2));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QString hash = storedHash(m_folder, QStringLiteral("7001"));
    EXPECT_TRUE(verifyPassword(hash, password));
    EXPECT_FALSE(verifyPassword(hash, password.trimmed()));
    EXPECT_FALSE(folderContains(m_folder, password.trimmed()));
    // Neither stream may print the password back.
    EXPECT_FALSE(run.out.contains(password.trimmed()));
    EXPECT_FALSE(run.err.contains(password.trimmed()));

    // Windows line ends from a piped file are not part of the password.
    ASSERT_EQ(tool({QStringLiteral("passwd"), m_folder, QStringLiteral("7001")}, "Tala 7 Mayo 26\r\nTala 7 Mayo 26\r\n")
                  .exitCode,
              0);
    EXPECT_TRUE(verifyPassword(storedHash(m_folder, QStringLiteral("7001")), QStringLiteral("Tala 7 Mayo 26")));
}

TEST_F(PasswdTest, AtATerminalThePasswordIsAskedTwiceAndNotEchoed)
{
    // Opens a pseudo-terminal master. O_NOCTTY keeps it from becoming this process's controlling
    // terminal.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    QProcess process;
    // The slave side becomes the tool's stdin, so the tool sees a terminal rather than a pipe.
    process.setStandardInputFile(QString::fromLocal8Bit(ptsname(terminal)));
    // Prompts are written to stderr, so readiness is awaited on that channel.
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(VINTREL_DB_TOOL), {QStringLiteral("passwd"), m_folder, QStringLiteral("7001")});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray prompts;
    // Types a line once the prompt is there (echo is turned off before the first prompt is written).
    const auto answer = [&](const char *prompt, const QByteArray &line) {
        // Stderr is collected until the prompt appears, or until 10 seconds pass with no new
        // output.
        while (!prompts.contains(prompt) && process.waitForReadyRead(10000)) {
            prompts += process.readAllStandardError();
        }
        ASSERT_TRUE(prompts.contains(prompt)) << prompts.constData();
        // Writing to the master is what the tool reads as typing at its terminal.
        ASSERT_EQ(::write(terminal, line.constData(), size_t(line.size())), line.size());
    };
    answer("New password for 7001 (TESTER, ANA): ", "Bagong Taon 1\n");
    answer("Retype the new password: ", "Bagong Taon 1\n");
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();

    // What the terminal showed: the line ends, never the typed text.
    QByteArray shown;
    // The master is made non-blocking after the tool has exited. This drains whatever the terminal
    // echoed, and the loop ends when read returns 0 or −1 on no data.
    char buffer[256];
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, got);
    }
    ::close(terminal);
    // "Bagong" is absent from the echo, so echo was off while both lines were typed.
    EXPECT_FALSE(shown.contains("Bagong")) << shown.constData();
    EXPECT_TRUE(verifyPassword(storedHash(m_folder, QStringLiteral("7001")), QStringLiteral("Bagong Taon 1")));
}

TEST_F(PasswdTest, RefusesWithoutChangingAnything)
{
    struct Case
    {
        const char *what;
        QStringList args;
        QByteArray input;
        const char *message;
    };
    // Every case must exit 1 with its message and leave employee 7001 without a password. Stderr
    // must also never repeat the mismatched texts.
    const Case cases[] = {
        {"mismatch", {QStringLiteral("7001")}, "first one\nsecond one\n", "differ"},
        {"given once", {QStringLiteral("7001")}, "only once\n", "twice"},
        {"nothing given", {QStringLiteral("7001")}, "", "twice"},
        {"empty password", {QStringLiteral("7001")}, "\n\n", "empty"},
        {"unknown employee", {QStringLiteral("9999")}, "secret\nsecret\n", "no employee 9999"},
        // Sign-in, department and user-settings passwords alike have at least 10 characters.
        {"nine characters", {QStringLiteral("7001")}, "Tala 7 Ma\nTala 7 Ma\n", "at least 10 characters"},
        {"short settings password", {QStringLiteral("--settings")}, "nine char\nnine char\n", "at least 10 characters"},
        // Blanks do not count towards the ten.
        {"ten blanks",
         {QStringLiteral("7001")},
         "          \n          \n",
         "at least 10 characters other than blanks"},
        {"nine between blanks",
         {QStringLiteral("--settings")},
         "  Tala 7 Ma  \n  Tala 7 Ma  \n",
         "at least 10 characters other than blanks"},
        // Nor do invisible format characters: a zero-width space, a zero-width joiner, a direction mark.
        {"nine and three invisible",
         {QStringLiteral("7001")},
         "Tala7Ma12\xE2\x80\x8B\xE2\x80\x8D\xE2\x80\x8E\nTala7Ma12\xE2\x80\x8B\xE2\x80\x8D\xE2\x80\x8E\n",
         "at least 10 characters other than blanks"},
    };
    for (const Case &c : cases) {
        // The extra arguments come after the folder. For the --settings cases this puts the option
        // after the folder, while the settings test further down puts it before the folder.
        const ToolRun run = tool(QStringList {QStringLiteral("passwd"), m_folder} + c.args, c.input);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << c.what << ": " << qPrintable(run.err);
        // In the --settings cases this shows only that the employee's password was left untouched.
        EXPECT_EQ(storedHash(m_folder, QStringLiteral("7001")), QString()) << c.what;
        EXPECT_FALSE(run.err.contains(QLatin1String("first one")) || run.err.contains(QLatin1String("second one")));
    }
}

// The department password is refused with "hospital record" until a tbHospitalInfo row exists.
// After the row is added, the eight-character "Opd pass" is still refused for length.
TEST_F(PasswdTest, DepartmentPasswordNeedsTheHospitalRecord)
{
    const QStringList args {QStringLiteral("passwd"), QStringLiteral("--department"), m_folder};
    const ToolRun missing = tool(args, "Opd pass 2026\nOpd pass 2026\n");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QLatin1String("hospital record"))) << qPrintable(missing.err);

    SqliteFolder(m_folder).exec(
        QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company) VALUES ('TEST HOSPITAL')"));
    EXPECT_TRUE(tool(args, "Opd pass\nOpd pass\n").err.contains(QLatin1String("at least 10 characters")));
    ASSERT_EQ(tool(args, "Opd pass 2026 \nOpd pass 2026 \n").exitCode, 0);
    SqliteFolder data(m_folder);
    const QString hash = data.scalarText(QStringLiteral("SELECT OPDPassword FROM PATIENT_DATA.tbHospitalInfo"));
    // The trailing blank is kept, so the text without it does not verify.
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("Opd pass 2026 ")));
    EXPECT_FALSE(verifyPassword(hash, QStringLiteral("Opd pass 2026")));
    // "Opd pass" is the common start of both passwords tried, so neither appears anywhere in the
    // files.
    EXPECT_FALSE(folderContains(m_folder, QStringLiteral("Opd pass")));
}

// The settings password goes to tbOperatorSettings, and employee 7001 keeps an empty hash.
TEST_F(PasswdTest, TheUserSettingsPasswordIsOneOfItsOwn)
{
    const ToolRun run = tool({QStringLiteral("passwd"), QStringLiteral("--settings"), m_folder},
                             "Rights Gate 2026\nRights Gate 2026\n");
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    SqliteFolder data(m_folder);
    const QString hash
        = data.scalarText(QStringLiteral("SELECT SettingsPasswordHash FROM PASSWORD.tbOperatorSettings"));
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("Rights Gate 2026")));
    EXPECT_EQ(storedHash(m_folder, QStringLiteral("7001")), QString()) << "no employee's password changed";
    EXPECT_FALSE(folderContains(m_folder, QStringLiteral("Rights Gate")));
}

TEST(ToolTest, GenerateAddsWhatItReports)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("scale"));
    ASSERT_EQ(tool({QStringLiteral("init"), folder}).exitCode, 0);
    const ToolRun run = tool({QStringLiteral("generate"), folder, QStringLiteral("--patients"), QStringLiteral("120"),
                              QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--until"),
                              QStringLiteral("2024-06-30")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains(QLatin1String("patients 120/120"))) << qPrintable(run.out);
    // The regex matches an indented report line such as "   tbNucMaster   812" and captures the
    // count. That count must equal the rows in the table.
    const auto reported
        = QRegularExpression(QStringLiteral("^\\s+tbNucMaster\\s+(\\d+)$"), QRegularExpression::MultilineOption)
              .match(run.out);
    ASSERT_TRUE(reported.hasMatch()) << qPrintable(run.out);
    SqliteFolder data(folder);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster")), reported.captured(1).toLongLong());
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbMaster")), 120);
}

TEST(ToolTest, CheckNamesTheDamagedFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    ASSERT_EQ(tool({QStringLiteral("init"), folder}).exitCode, 0);
    const ToolRun sound = tool({QStringLiteral("check"), folder});
    EXPECT_EQ(sound.exitCode, 0) << qPrintable(sound.err);
    EXPECT_TRUE(sound.out.contains(databaseFile(folder, QStringLiteral("BILLING")) + QStringLiteral(": ok")));
    EXPECT_TRUE(sound.out.contains(QLatin1String("Every database file is sound.")));

    // A table's page overwritten in the middle of the file.
    const QString station = databaseFile(folder, QStringLiteral("STATION"));
    {
        // The file is closed at the end of the block, so the overwritten bytes are on disk before
        // the check runs.
        QFile file(station);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The first 4096 bytes, which begin with the SQLite header, are left intact. The file
        // still opens as a database, but its contents are damaged.
        ASSERT_TRUE(file.seek(4096));
        file.write(QByteArray(4096, 'x'));
    }
    const ToolRun damaged = tool({QStringLiteral("check"), folder});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.out.contains(station + QStringLiteral(": DAMAGED"))) << qPrintable(damaged.out);
    EXPECT_TRUE(damaged.out.contains(databaseFile(folder, QStringLiteral("NUCLEAR")) + QStringLiteral(": ok")));
    // The summary reports one damaged file out of the total, and the other files still read "ok".
    EXPECT_TRUE(damaged.out.contains(QLatin1String("1 of"))) << qPrintable(damaged.out);
}

TEST(ToolTest, CommandLineMistakesShowTheUsage)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The folder exists but is not a data folder. Every argument mistake here still exits 2, even
    // where a folder is given, which shows the arguments are checked before the folder. Zero,
    // non-numeric patient counts and a date not in ISO form are all mistakes.
    const QList<QStringList> mistakes = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("init")},
        {QStringLiteral("init"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("passwd"), folder},
        {QStringLiteral("generate"), folder},
        {QStringLiteral("generate"), folder, QStringLiteral("--patients"), QStringLiteral("0")},
        {QStringLiteral("generate"), folder, QStringLiteral("--patients"), QStringLiteral("ten")},
        {QStringLiteral("generate"), folder, QStringLiteral("--patients"), QStringLiteral("5"),
         QStringLiteral("--until"), QStringLiteral("30/06/2024")},
    };
    for (const QStringList &args : mistakes) {
        const ToolRun run = tool(args);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(args.join(QLatin1Char(' ')));
        EXPECT_TRUE(run.err.contains(QLatin1String("Usage:"))) << qPrintable(args.join(QLatin1Char(' ')));
    }
    // A folder that is not a data folder is an error, not a usage mistake.
    const ToolRun notAFolder
        = tool({QStringLiteral("generate"), folder, QStringLiteral("--patients"), QStringLiteral("5")});
    // With valid arguments the same folder gives exit 1 and a message pointing to init.
    EXPECT_EQ(notAFolder.exitCode, 1);
    EXPECT_TRUE(notAFolder.err.contains(QLatin1String("init"))) << qPrintable(notAFolder.err);
    EXPECT_EQ(tool({QStringLiteral("--help")}).exitCode, 0);
}

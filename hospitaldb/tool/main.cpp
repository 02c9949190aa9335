// vintrel-db: create a data folder, load demo data, set passwords, generate hospital-scale data, check files.
#include "PasswordPrompt.h"
#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"
#include "hospitaldb/PasswordHash.h"
#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/demo/DemoDepartment.h"
#include "hospitaldb/demo/HospitalGenerator.h"
#include "hospitaldb/demo/ReferenceData.h"
#include "hospitaldb/demo/SqliteFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <stdexcept>

using namespace hospitaldb;

namespace {

// Exit status for a command that ran and failed: engine errors, other exceptions and damaged or
// missing files. A wrong command line, and check given a server address, exit with exitUsage (2)
// instead.
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// %1 is filled by usageText with defaultDataFolder(). The minimum of 10 is written into the text
// rather than taken from MinimumPasswordLength, so a change to that constant needs this text
// changed too.
const char usageTemplate[]
    = "Usage:\n"
      "  vintrel-db init FOLDER                  create an empty data folder (the schema only)\n"
      "  vintrel-db init --demo FOLDER           create a data folder with a small demo department;\n"
      "                                          its sign-in and department passwords are shown once\n"
      "  vintrel-db passwd FOLDER EMPLOYEE       set an employee's sign-in password\n"
      "  vintrel-db passwd --department FOLDER   set the department password\n"
      "  vintrel-db passwd --settings FOLDER     set the password that opens the user settings\n"
      "  vintrel-db generate FOLDER --patients N [--seed S] [--until YYYY-MM-DD]\n"
      "                                          add hospital-scale data to a data folder\n"
      "  vintrel-db check FOLDER                 check every database file of a data folder for damage\n"
      "\n"
      "A new password is read twice from the terminal without echo, or as two lines from standard input;\n"
      "it has at least 10 characters other than blanks and invisible characters.\n"
      "The program uses the data folder %1 ($VINTREL_DATA when set).\n";

// Converted to the local 8-bit encoding because the result goes straight to fputs or fprintf, on
// stdout for help and on stderr after a usage error.
QByteArray usageText()
{
    return QString::fromLatin1(usageTemplate).arg(defaultDataFolder()).toLocal8Bit();
}

// A mistake in the command line: the usage is shown with the message.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Flushed after every line so each message appears at once, even when stdout is a file or pipe.
// generate also hands this function to generateHospitalData, which reports its progress through
// it.
void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// A data folder, or on a server its schemas, as they were before a failed init.
void removeDatabaseFiles(const QString &folder)
{
    // On a server the database itself stays, since init did not create it. The shared vintrel
    // schema and one schema per database name are dropped in a single statement, and CASCADE takes
    // their tables with them.
    if (ServerAddress::isConnectionString(folder)) {
        PostgresSession server(folder, false);
        QStringList schemas {QStringLiteral("vintrel")};
        for (const QString &name : databaseNames()) {
            schemas << PostgresSession::schemaOf(name);
        }
        server.run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemas.join(QLatin1String(", "))));
        return;
    }
    // In a folder, each database file and its -journal file are removed. QFile::remove only
    // returns false for a file that is not there, so a folder that was partly created is handled
    // too.
    for (const QString &name : databaseNames()) {
        QFile::remove(databaseFile(folder, name));
        QFile::remove(databaseFile(folder, name) + QStringLiteral("-journal"));
    }
}

int init(const QStringList &args)
{
    // --demo may stand anywhere among the arguments. Once it is removed, exactly one argument must
    // remain, not starting with '-', and that is the folder or connection string.
    const bool demo = args.contains(QStringLiteral("--demo"));
    QStringList rest = args;
    rest.removeAll(QStringLiteral("--demo"));
    if (rest.size() != 1 || rest.first().startsWith(QLatin1Char('-'))) {
        throw UsageError("init takes one folder and, optionally, --demo");
    }
    const QString folder = rest.first();
    // A connection string selects the PostgreSQL path. Any other text is taken as a local folder
    // path.
    if (ServerAddress::isConnectionString(folder)) {
        // The database exists already (the administrator created it, owned by the program's role);
        // init adds the hospital's schemas to it.
        PostgresSession server(folder, false);
        createServerSchemas(server);
    } else {
        createDataFolder(folder);
    }
    // Without --demo nothing is loaded. For a server, the message shows the address through
    // withoutPassword rather than the string as typed.
    if (!demo) {
        say(QStringLiteral("Created the %1 %2 (the schema only: no hospital record, code tables or "
                           "employees yet; init --demo makes a working department).")
                .arg(ServerAddress::isConnectionString(folder) ? QStringLiteral("hospital's databases on the server")
                                                               : QStringLiteral("data folder"),
                     ServerAddress::isConnectionString(folder) ? withoutPassword(folder) : folder));
        return 0;
    }
    // The reference data and the demo department are loaded in that order through one
    // SqliteFolder. Because data is scoped inside the try block, it is destroyed before the catch
    // runs. So the files are removed only after the folder is closed, and the exception is then
    // rethrown to main.
    DemoCredentials credentials;
    try {
        SqliteFolder data(folder);
        loadReferenceData(data);
        credentials = loadDemoDepartment(data);
    } catch (...) {
        removeDatabaseFiles(folder);
        throw;
    }
    say(ServerAddress::isConnectionString(folder)
            ? QStringLiteral("Created the hospital's databases on the server %1 with the demo department.")
                  .arg(withoutPassword(folder))
            : QStringLiteral("Created the data folder %1 with the demo department.").arg(folder));
    // The demo passwords exist only in this output. Nothing here stores them in readable form for
    // a later run.
    say(QStringLiteral("These passwords are shown only this once; vintrel-db passwd sets new ones."));
    for (const DemoSignIn &signIn : std::as_const(credentials.signIns)) {
        say(QStringLiteral("Demo sign-in: employee code %1, password %2   (%3)")
                .arg(signIn.employeeCode, signIn.password, signIn.name));
    }
    say(QStringLiteral("Department password: %1").arg(credentials.departmentPassword));
    say(QStringLiteral("User Settings password: %1").arg(credentials.settingsPassword));
    return 0;
}

int passwd(const QStringList &args)
{
    // Both flags are removed wherever they stand. With either flag, one folder must remain;
    // without them, a folder and an employee code. The size test runs first, so rest.first() is
    // only reached when rest is not empty. When both flags are given, the message names
    // --department.
    const bool department = args.contains(QStringLiteral("--department"));
    const bool settings = args.contains(QStringLiteral("--settings"));
    QStringList rest = args;
    rest.removeAll(QStringLiteral("--department"));
    rest.removeAll(QStringLiteral("--settings"));
    const bool ofFolder = department || settings;
    if ((department && settings) || rest.size() != (ofFolder ? 1 : 2) || rest.first().startsWith(QLatin1Char('-'))) {
        throw UsageError(department     ? "passwd --department takes one folder"
                             : settings ? "passwd --settings takes one folder"
                                        : "passwd takes a folder and an employee code");
    }
    // The folder is opened before any prompt. A folder that cannot be opened therefore fails
    // before the user types a password.
    SqliteFolder data(rest.first());
    if (department) {
        // The department password lives in the hospital record. Without that row there is nothing
        // to update, so the command stops before prompting. The UPDATE has no WHERE clause, so it
        // sets every row of tbHospitalInfo.
        if (data.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")) == 0) {
            throw std::runtime_error("the hospital record is missing in this data folder");
        }
        const QString hash = hashPassword(readNewPassword(QStringLiteral("the department")));
        data.prepare(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET OPDPassword = ?"))->bind(1, hash).run();
        say(QStringLiteral("The department password was changed."));
        return 0;
    }
    if (settings) {
        // Every existing row of tbOperatorSettings is updated. An empty table gets one row
        // inserted instead.
        const QString hash = hashPassword(readNewPassword(QStringLiteral("the user settings")));
        const bool stored = data.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD.tbOperatorSettings")) > 0;
        data.prepare(stored
                         ? QStringLiteral("UPDATE PASSWORD.tbOperatorSettings SET SettingsPasswordHash = ?")
                         : QStringLiteral("INSERT INTO PASSWORD.tbOperatorSettings (SettingsPasswordHash) VALUES (?)"))
            ->bind(1, hash)
            .run();
        say(QStringLiteral("The User Settings password was changed."));
        return 0;
    }
    // The employee code typed is used only for the lookup. The prompt and the UPDATE use the code
    // and name read back from the row.
    const QString employee = rest.at(1);
    auto find
        = data.prepare(QStringLiteral("SELECT EmployeeID, Name FROM PASSWORD.tbPasswordMain WHERE EmployeeID = ?"));
    find->bind(1, employee);
    if (!find->step()) {
        throw std::runtime_error(
            QStringLiteral("there is no employee %1 in this data folder").arg(employee).toStdString());
    }
    const QString code = find->text(0);
    const QString name = find->text(1);
    // The lookup statement is released before the password prompt and before the UPDATE runs on
    // the same folder. It is therefore not held open while waiting for input.
    find.reset();
    const QString hash = hashPassword(readNewPassword(QStringLiteral("%1 (%2)").arg(code, name)));
    data.prepare(QStringLiteral("UPDATE PASSWORD.tbPasswordMain SET PasswordHash = ?, "
                                "PasswordChanged = getdate() WHERE EmployeeID = ?"))
        ->bind(1, hash)
        .bind(2, code)
        .run();
    say(QStringLiteral("The password of employee %1 was changed.").arg(code));
    return 0;
}

// Text that toLongLong cannot read, or a value of 0 or below, becomes a usage error. For example,
// "250" gives 250, while "0", "-5" and "1e3" are all rejected.
qint64 positiveNumber(const QString &text, const char *what)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value <= 0) {
        throw UsageError(QStringLiteral("%1 must be a whole number above 0, not \"%2\"")
                             .arg(QLatin1String(what), text)
                             .toStdString());
    }
    return value;
}

int generate(const QStringList &args)
{
    QString folder;
    GenerateOptions options;
    // An option takes the next argument only when one follows. An option standing last falls
    // through to the final branch and is reported as unexpected. The first argument not starting
    // with '-' is the folder, and a second such argument is unexpected.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--patients") && hasValue) {
            options.patients = positiveNumber(args.at(++i), "--patients");
        } else if (arg == QLatin1String("--seed") && hasValue) {
            bool ok = false;
            // Unlike --patients, any value toULongLong accepts is allowed here, 0 included.
            options.seed = args.at(++i).toULongLong(&ok);
            if (!ok) {
                throw UsageError(
                    QStringLiteral("--seed must be a whole number, not \"%1\"").arg(args.at(i)).toStdString());
            }
        } else if (arg == QLatin1String("--until") && hasValue) {
            // Only an ISO date is accepted. An impossible day of the month gives an invalid QDate
            // and a usage error.
            options.until = QDate::fromString(args.at(++i), Qt::ISODate);
            if (!options.until.isValid()) {
                throw UsageError(
                    QStringLiteral("--until must be a date YYYY-MM-DD, not \"%1\"").arg(args.at(i)).toStdString());
            }
        } else if (!arg.startsWith(QLatin1Char('-')) && folder.isEmpty()) {
            folder = arg;
        } else {
            throw UsageError(QStringLiteral("unexpected \"%1\"").arg(arg).toStdString());
        }
    }
    // positiveNumber never yields 0, so a 0 here can only be the value options held before
    // parsing, meaning --patients was not given.
    if (folder.isEmpty() || options.patients == 0) {
        throw UsageError("generate takes a folder and --patients N");
    }
    SqliteFolder data(folder);
    const GenerateCounts counts = generateHospitalData(data, options, say);
    say(QStringLiteral("Added to %1:").arg(folder));
    for (const auto &[table, rows] : counts) {
        // A negative field width left-aligns, so table names are padded to 28 characters and row
        // counts are right-aligned in 10.
        say(QStringLiteral("  %1 %2").arg(table, -28).arg(rows, 10));
    }
    return 0;
}

// SQLite's full integrity check of every database file: one line per file, and what is damaged.
int check(const QStringList &args)
{
    // check takes exactly one argument and no options.
    if (args.size() != 1) {
        throw UsageError("check takes one folder");
    }
    const QString folder = args.first();
    // Given a server address, check only prints where to check instead and exits with the usage
    // status.
    if (ServerAddress::isConnectionString(folder)) {
        say(QStringLiteral("A server's databases are checked with the server's own tools (pg_amcheck, by its "
                           "administrator); check takes a data folder."));
        return exitUsage;
    }
    // damaged counts missing files and files that failed the check together. Any file found
    // missing or failing makes the exit status exitFailure.
    int damaged = 0;
    for (const QString &name : databaseNames()) {
        const QString file = databaseFile(folder, name);
        if (!QFile::exists(file)) {
            say(QStringLiteral("%1: missing").arg(file));
            ++damaged;
            continue;
        }
        // An empty text from integrityProblems means the file passed.
        const QString problems = SqliteSession::integrityProblems(file, false);
        if (problems.isEmpty()) {
            say(QStringLiteral("%1: ok").arg(file));
        } else {
            // A report over several lines is indented by two spaces under the file name.
            say(QStringLiteral("%1: DAMAGED\n  %2")
                    .arg(file, QString(problems).replace(QLatin1Char('\n'), QLatin1String("\n  "))));
            ++damaged;
        }
    }
    if (damaged > 0) {
        say(QStringLiteral("%1 of %2 database files are damaged or missing: restore them from the last backup "
                           "before the program writes to this folder again.")
                .arg(damaged)
                .arg(databaseNames().size()));
        return exitFailure;
    }
    say(QStringLiteral("Every database file is sound."));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // QCoreApplication supplies arguments(). mid(1) drops the program name.
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The command word is taken off, so each command's function sees only its own arguments.
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    try {
        if (command == QLatin1String("init")) {
            return init(args);
        }
        if (command == QLatin1String("passwd")) {
            return passwd(args);
        }
        if (command == QLatin1String("generate")) {
            return generate(args);
        }
        if (command == QLatin1String("check")) {
            return check(args);
        }
        // Help goes to stdout with status 0. The usage text shown after a mistake goes to stderr
        // with status 2.
        if (command == QLatin1String("help") || command == QLatin1String("--help") || command == QLatin1String("-h")) {
            std::fputs(usageText().constData(), stdout);
            return 0;
        }
        throw UsageError(command.isEmpty() ? "no command given" : "unknown command");
    } catch (const UsageError &e) {
        std::fprintf(stderr, "vintrel-db: %s\n\n%s", e.what(), usageText().constData());
        return exitUsage;
    } catch (const hospitaldb::EngineError &e) {
        std::fprintf(stderr, "vintrel-db: %s\n", e.what());
        return exitFailure;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vintrel-db: %s\n", e.what());
        return exitFailure;
    }
}

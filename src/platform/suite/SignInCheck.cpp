// The operator component's credential checks against the PASSWORD database.
#include "platform/suite/SignInCheck.h"

#include "hospitaldb/PasswordHash.h"
#include "platform/suite/ComponentCall.h"

#include <QDateTime>
#include <algorithm>

namespace Corvane_Session {

namespace {

// The wait after the first counted failure, in seconds.
constexpr int FirstLockSeconds = 30;
// No wait grows past ten minutes.
constexpr int LongestLockSeconds = 600;

// Waits over 90 seconds are rounded up to whole minutes, so 91 gives "2 minutes" and 600 gives "10
// minutes". Shorter waits are shown in seconds, so 90 gives "90 seconds" and 1 gives "1 second".
QString duration(int seconds)
{
    if (seconds > 90) {
        return QStringLiteral("%1 minutes").arg((seconds + 59) / 60);
    }
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

} // namespace

SignInCheck::SignInCheck(std::shared_ptr<db::Connection> connection)
    : m_connection(std::move(connection))
{ }

SignInCheck::Outcome SignInCheck::check(const QString &employeeCode, const QString &password, const QString &department,
                                        OperatorAccount &account)
{
    // Cleared on each call, so waitSeconds and the failure flag speak only of this check.
    m_waitSeconds = 0;
    m_failuresRecorded = false;
    const QString code = employeeCode.trimmed();
    // A blank code is refused without any database call or password verification.
    if (code.isEmpty()) {
        return Outcome::WrongPair;
    }
    // The lock is checked before the password, so a locked code is never verified and its count
    // does not grow.
    m_waitSeconds = remainingWait(code);
    if (m_waitSeconds > 0) {
        return Outcome::LockedOut;
    }
    OperatorAccount employee;
    if (!passwordMatches(code, password, employee)) {
        suite::componentCall(m_connection, QStringLiteral("PASSWORD..spOperator_SignInFailed"), {code});
        return Outcome::WrongPair;
    }
    // Success clears the code's failures, but only when some were recorded.
    if (m_failuresRecorded) {
        suite::componentCall(m_connection, QStringLiteral("PASSWORD..spOperator_SignInSucceeded"), {code});
    }
    // The department is checked after the password, so this refusal needs the right password. It
    // has already cleared the failures and leaves account untouched. The administration department
    // passes for any department.
    if (!department.isEmpty() && employee.deptCode != department
        && employee.deptCode != QLatin1String(AdministrationDept)) {
        return Outcome::OtherDepartment;
    }
    account = employee;
    return Outcome::Accepted;
}

// Every refusal verifies one password: an unknown, inactive or password-less code against a dummy
// hash with the limits of the stored ones, so the time taken tells nothing about the code.
bool SignInCheck::passwordMatches(const QString &code, const QString &password, OperatorAccount &account)
{
    db::Recordset employee
        = suite::componentCall(m_connection, QStringLiteral("PASSWORD..spOperator_Employee"), {code});
    // A code with no row, or with status "I" in any case and with blanks trimmed, counts as
    // inactive and gets no hash.
    const bool active = !employee.Eof()
        && employee[QStringLiteral("Status")].toString().trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive)
            != 0;
    const QString hash = active ? employee[QStringLiteral("PasswordHash")].toString() : QString();
    if (hash.isEmpty()) {
        db::Recordset model = suite::componentCall(m_connection, QStringLiteral("PASSWORD..spOperator_HashModel"));
        // With no model row, an empty hash is passed.
        hospitaldb::spendVerification(model.Eof() ? QString() : model[QStringLiteral("PasswordHash")].toString(),
                                      password);
        return false;
    }
    if (!hospitaldb::verifyPassword(hash, password)) {
        return false;
    }
    // The account is filled only after the stored hash verifies.
    account.employeeCode = employee[QStringLiteral("EmployeeID")].toString().trimmed();
    account.employeeName = employee[QStringLiteral("Name")].toString().trimmed();
    account.deptCode = employee[QStringLiteral("DeptCode")].toString().trimmed();
    account.operatorRights = employee[QStringLiteral("OperatorRights")].toString().trimmed();
    return true;
}

// The seconds the code still waits, by the server's clock, which every workstation shares.
int SignInCheck::remainingWait(const QString &code)
{
    // A null Failures value means the code has no recorded failures and no wait.
    db::Recordset failures
        = suite::componentCall(m_connection, QStringLiteral("PASSWORD..spOperator_SignInFailures"), {code});
    const Value count = failures[QStringLiteral("Failures")];
    m_failuresRecorded = !count.isNull();
    const int lock = count.isNull() ? 0 : lockSeconds(count.toInteger());
    if (lock == 0) {
        return 0;
    }
    // The wait ends at the last failure plus its lock. For example, 4 failures lock for 60
    // seconds, and a failure 20 seconds before the server time leaves 40.
    const QDateTime until = failures[QStringLiteral("LastFailure")].toDateTime().addSecs(lock);
    // The clamp keeps the answer between 0 (wait over) and the full lock.
    return int(std::clamp<qint64>(failures[QStringLiteral("ServerTime")].toDateTime().secsTo(until), 0, lock));
}

bool SignInCheck::settingsPasswordMatches(const QString &password)
{
    db::Recordset settings
        = suite::componentCall(m_connection, QStringLiteral("PASSWORD..spOperator_SettingsPassword"));
    // With no settings row, no password matches.
    return !settings.Eof()
        && hospitaldb::verifyPassword(settings[QStringLiteral("SettingsPasswordHash")].toString(), password);
}

// 3 failures give 30 seconds, 4 give 60, 5 give 120, 6 give 240 and 7 give 480. At 8 or more, 960
// is capped to 600. Doublings stop at 5, so a huge count never shifts far.
int SignInCheck::lockSeconds(qint64 failures)
{
    if (failures < FreeFailures) {
        return 0;
    }
    const qint64 doublings = std::min<qint64>(failures - FreeFailures, 5);
    return int(std::min<qint64>(qint64(FirstLockSeconds) << doublings, LongestLockSeconds));
}

QString SignInCheck::refusalText(Outcome outcome, int waitSeconds)
{
    switch (outcome) {
    case Outcome::Accepted:
        return QString();
    case Outcome::WrongPair:
        return QStringLiteral("The employee code or password is not correct.");
    case Outcome::OtherDepartment:
        return QStringLiteral("This employee does not sign in to this department.");
    case Outcome::LockedOut:
        return QStringLiteral("Too many wrong passwords were typed for this employee code. Try again in %1.")
            .arg(duration(waitSeconds));
    }
    // Answers an empty text for a value outside the four outcomes.
    return QString();
}

} // namespace Corvane_Session

// The operator component's credential checks: an employee code and password against the stored
// Argon2id hash, with repeated failures of one code slowed on every workstation; and the user-settings
// password.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Session {

// The signed-in employee as the operator component keeps it.
struct OperatorAccount
{
    QString employeeCode;
    QString employeeName;
    QString deptCode; // the employee's own department code
    QString operatorRights; // the suite's operator rights letters ("A": build file)
};

class SignInCheck
{
public:
    enum class Outcome {
        Accepted,
        WrongPair, // unknown or inactive employee, no password set, or a password that does not match
        OtherDepartment, // the pair is right, but the employee signs in to another department
        LockedOut, // too many wrong passwords for this code lately: not checked (waitSeconds says how long)
    };

    // The department code that may sign in to every department's module.
    static constexpr const char *AdministrationDept = "00";
    // Wrong passwords in a row that a code may have before it waits.
    static constexpr int FreeFailures = 3;

    explicit SignInCheck(std::shared_ptr<db::Connection> connection);

    // Checks a pair for a module of department `department` (the code is trimmed, the password is
    // taken exactly as typed). On Accepted, account holds the employee. An empty department admits
    // any department. A refusal costs one password verification whether the code is known or not,
    // and counts against the code in the PASSWORD database; a code with too many failures in a row
    // is refused unchecked until its wait is over.
    Outcome check(const QString &employeeCode, const QString &password, const QString &department,
                  OperatorAccount &account);
    // After LockedOut: the seconds left.
    int waitSeconds() const { return m_waitSeconds; }

    // Whether the password opens the user settings (the operator component's own password).
    bool settingsPasswordMatches(const QString &password);

    // How long a code waits after `failures` wrong passwords in a row: nothing for the first
    // FreeFailures, then 30 seconds, doubling with each further failure up to 10 minutes.
    static int lockSeconds(qint64 failures);
    // The refusal text shown for an outcome (empty for Accepted); waitSeconds for LockedOut.
    static QString refusalText(Outcome outcome, int waitSeconds = 0);

private:
    int remainingWait(const QString &code);
    bool passwordMatches(const QString &code, const QString &password, OperatorAccount &account);

    std::shared_ptr<db::Connection> m_connection;
    int m_waitSeconds = 0;
    bool m_failuresRecorded = false; // the code has failures to clear when it signs in
};

} // namespace Corvane_Session

// The operator component's credential check: an employee code and password against the stored Argon2id hash.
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
    };

    // The department code that may sign in to every department's module.
    static constexpr const char *AdministrationDept = "00";

    explicit SignInCheck(std::shared_ptr<db::Connection> connection);

    // Checks a pair for a module of department `department` (the code is trimmed, the password is
    // taken exactly as typed). On Accepted, account holds the employee. An empty department admits
    // any department.
    Outcome check(const QString &employeeCode, const QString &password, const QString &department,
                  OperatorAccount &account);

    // The refusal text shown for an outcome (empty for Accepted).
    static QString refusalText(Outcome outcome);

private:
    std::shared_ptr<db::Connection> m_connection;
};

} // namespace Corvane_Session

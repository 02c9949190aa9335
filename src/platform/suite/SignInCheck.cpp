// The operator component's credential check against PASSWORD..tbPasswordMain.
#include "platform/suite/SignInCheck.h"

#include "hospitaldb/PasswordHash.h"
#include "platform/suite/ComponentCall.h"

namespace Corvane_Session {

SignInCheck::SignInCheck(std::shared_ptr<db::Connection> connection)
    : m_connection(std::move(connection))
{ }

SignInCheck::Outcome SignInCheck::check(const QString &employeeCode, const QString &password, const QString &department,
                                        OperatorAccount &account)
{
    const QString code = employeeCode.trimmed();
    if (code.isEmpty()) {
        return Outcome::WrongPair;
    }
    db::Recordset employee
        = suite::componentCall(m_connection, QStringLiteral("PASSWORD..spOperator_Employee"), {code});
    if (employee.Eof()) {
        return Outcome::WrongPair;
    }
    // verifyPassword grants nothing for an empty or malformed hash.
    const bool active
        = employee[QStringLiteral("Status")].toString().trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) != 0;
    if (!active || !hospitaldb::verifyPassword(employee[QStringLiteral("PasswordHash")].toString(), password)) {
        return Outcome::WrongPair;
    }
    const QString deptCode = employee[QStringLiteral("DeptCode")].toString().trimmed();
    if (!department.isEmpty() && deptCode != department && deptCode != QLatin1String(AdministrationDept)) {
        return Outcome::OtherDepartment;
    }
    account.employeeCode = employee[QStringLiteral("EmployeeID")].toString().trimmed();
    account.employeeName = employee[QStringLiteral("Name")].toString().trimmed();
    account.deptCode = deptCode;
    account.operatorRights = employee[QStringLiteral("OperatorRights")].toString().trimmed();
    return Outcome::Accepted;
}

QString SignInCheck::refusalText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Accepted:
        return QString();
    case Outcome::WrongPair:
        return QStringLiteral("The employee code or password is not correct.");
    case Outcome::OtherDepartment:
        return QStringLiteral("This employee does not sign in to this department.");
    }
    return QString();
}

} // namespace Corvane_Session

// The suite's operator component: signs the user in, holds the signed-in employee and the one connection.
#pragma once

#include "platform/suite/SignInCheck.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace Corvane_Session {

// ShowMain shows the sign-in dialog and, once it is on screen, opens the data folder
// (hospitaldb::defaultDataFolder(), i.e. VINTREL_DATA); the pair is checked against the Argon2id
// hashes of PASSWORD..tbPasswordMain.
// Employees of the department named by PasswordDeptCode, and the administration department "00",
// may sign in. No password is kept: only the code, name, department and operator rights.
class clsOperator
{
public:
    clsOperator();
    ~clsOperator();
    clsOperator(const clsOperator &) = delete;
    clsOperator &operator=(const clsOperator &) = delete;

    // Before ShowMain: the department whose module signs in. After a sign-in: the employee's own
    // department code ("00" for the build-file administration).
    QString PasswordDeptCode() const { return m_passwordDeptCode; }
    void setPasswordDeptCode(const QString &code) { m_passwordDeptCode = code; }

    // Shows the sign-in dialog and returns when it closes: Connected tells whether it succeeded. A data
    // folder that is missing or that every account on the computer can read or change is reported
    // (critical) before the dialog; one that cannot be opened, over it, which then closes. Either
    // leaves Connected false.
    void ShowMain();
    // True when a sign-in succeeded and its connection is open.
    bool Connected() const;
    // True when the last ShowMain could not open the hospital database (missing, unreachable, damaged
    // or not private): the program cannot start. False after a sign-in that was only cancelled.
    bool OpenFailed() const { return m_openFailed; }

    // The connection of this sign-in; the same object for its whole life (closed before sign-in).
    std::shared_ptr<db::Connection> sqlconnection() const { return m_connection; }

    QString employeecode() const { return m_account.employeeCode; }
    QString employeename() const { return m_account.employeeName; }
    // The "server": the data folder the connection opened. Kept as a named property of the
    // component; nothing in this program reads it (report tables log on through the connection).
    QString ServerName() const { return m_serverName; }
    QString Database() const;
    // The database user: the signed-in employee (the stand-in has no separate accounts).
    QString UserID() const { return m_account.employeeCode; }
    // The stand-in server has no database password: always empty. Reports log on through the
    // program's own connection.
    QString serverpassword() const { return QString(); }

    // Whether the signed-in employee holds an operator right (one letter, any case).
    bool HAVE_RIGHTS(const QString &code) const;
    // Asks for the user-settings password, the component's own (set with vintrel-db passwd --settings,
    // never an employee's sign-in password); true when it was given correctly.
    bool checkusersettings();

private:
    // Opens the connection on folder; a failure is reported (critical) and answers false.
    bool openDatabase(const QString &folder, bool server);

    QString m_passwordDeptCode;
    std::shared_ptr<db::Connection> m_connection;
    OperatorAccount m_account;
    QString m_serverName;
    bool m_signedIn = false;
    bool m_openFailed = false;
};

} // namespace Corvane_Session

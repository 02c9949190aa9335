// The rights check: whether an employee holds an access item, asked before the guarded functions open.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

class clsCheckAccess
{
public:
    clsCheckAccess() = default;
    explicit clsCheckAccess(std::shared_ptr<db::Connection> connection);

    // The connection the check runs on (the program's, set at every sign-in).
    void setConnection(std::shared_ptr<db::Connection> connection);

    // True when the employee holds the rights id. Refills the connection's rights work table for
    // the employee (the code as given) and looks the id up without surrounding blanks. Database
    // failures throw db::DbError; a check without a connection throws std::logic_error.
    bool WithRights(const QString &EmployeeCode, const QString &RightsID) const;

private:
    std::shared_ptr<db::Connection> m_connection;
};

// The program's one rights check, created on first use; Main gives it the program's connection.
clsCheckAccess &gCheckAccess();

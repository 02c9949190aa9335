// Answers the sign-in dialog as a user would, for benchmarks that sign in without a person.
#pragma once

#include "platform/ui/ModalRunner.h"

#include <QString>
#include <memory>

namespace Corvane_Session {
class clsOperator;
}
namespace hospitaldb {
class SqliteFolder;
}

namespace bench {

// Types the employee code and password into the sign-in dialog and presses OK; any other modal
// window, or a refused sign-in, throws std::logic_error.
class ScriptedSignIn : public ui::ModalRunner
{
public:
    ScriptedSignIn(const QString &employee, const QString &password);
    void run(ui::Form &form) override;

private:
    QString m_employee;
    QString m_password;
};

// Adds a department employee who may sign in with the password (hashed at the test minimum), unless
// the folder already has that employee.
void addClerk(hospitaldb::SqliteFolder &data, const QString &employee, const QString &password);

// Signs an employee of the department in on a data folder or a server through the operator's own dialog, as the
// program does; throws std::runtime_error when the sign-in is refused.
std::shared_ptr<Corvane_Session::clsOperator> signIn(const QString &folder, const QString &employee,
                                                     const QString &password);

} // namespace bench

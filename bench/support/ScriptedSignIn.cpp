// Answers the sign-in dialog as a user would, for benchmarks that sign in without a person.
#include "bench/support/ScriptedSignIn.h"

#include "hospitaldb/PasswordHash.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/suite/clsOperator.h"
#include "platform/suite/frmSignIn.h"

#include <stdexcept>

namespace bench {

// The credentials are kept and typed into every sign-in dialog that opens while this runner is
// installed.
ScriptedSignIn::ScriptedSignIn(const QString &employee, const QString &password)
    : m_employee(employee)
    , m_password(password)
{ }

void ScriptedSignIn::run(ui::Form &form)
{
    // Only the sign-in dialog is answered; any other form reaching this runner is an error.
    auto *dialog = dynamic_cast<Corvane_Session::frmSignIn *>(&form);
    if (!dialog) {
        throw std::logic_error("an unexpected modal window during the sign-in");
    }
    form.beginModalSession();
    dialog->txtEmployeeCode->setText(m_employee);
    dialog->txtPassword->setText(m_password);
    dialog->cmdOK->click();
    // After OK, a form that is still loaded means the dialog stayed open, which is taken as a
    // refused sign-in.
    if (form.isLoaded()) {
        throw std::logic_error("the sign-in was refused");
    }
}

void addClerk(hospitaldb::SqliteFolder &data, const QString &employee, const QString &password)
{
    // The WHERE NOT EXISTS makes a repeat call for an employee already present insert nothing, so
    // filling an existing folder again adds no duplicate. :Employee is bound once and used twice.
    data.insertRows(
        QStringLiteral(
            "INSERT INTO PASSWORD.tbPasswordMain (EmployeeID, Name, DeptCode, PasswordHash) "
            "SELECT CAST(:Employee AS TEXT), 'DELA CRUZ, JOSE R.', '5', CAST(:Hash AS TEXT) WHERE NOT EXISTS "
            "(SELECT 1 FROM PASSWORD.tbPasswordMain WHERE EmployeeID = :Employee)"),
        {hospitaldb::row({employee, hospitaldb::hashPassword(password, hospitaldb::Strength::Minimum)})});
}

std::shared_ptr<Corvane_Session::clsOperator> signIn(const QString &folder, const QString &employee,
                                                     const QString &password)
{
    // The setting a workstation reads for a server, or for a data folder.
    const bool server = hospitaldb::ServerAddress::isConnectionString(folder);
    // The variable is set before the operator starts, so its own start-up finds the folder or
    // server the way a workstation would.
    qputenv(server ? "VINTREL_SERVER" : "VINTREL_DATA", folder.toUtf8());
    ScriptedSignIn runner(employee, password);
    // install returns the runner it replaces, which is put back once ShowMain has returned.
    ui::ModalRunner *previous = ui::ModalRunner::install(&runner);
    auto session = std::make_shared<Corvane_Session::clsOperator>();
    // Department "5" matches the department that addClerk gives the clerk.
    session->setPasswordDeptCode(QStringLiteral("5"));
    session->ShowMain();
    ui::ModalRunner::install(previous);
    if (!session->Connected()) {
        throw std::runtime_error("the bench clerk could not sign in");
    }
    return session;
}

} // namespace bench

// Answers the sign-in dialog as a user would, for benchmarks that sign in without a person.
#include "bench/support/ScriptedSignIn.h"

#include "platform/suite/frmSignIn.h"

#include <stdexcept>

namespace bench {

ScriptedSignIn::ScriptedSignIn(const QString &employee, const QString &password)
    : m_employee(employee)
    , m_password(password)
{ }

void ScriptedSignIn::run(ui::Form &form)
{
    auto *dialog = dynamic_cast<Corvane_Session::frmSignIn *>(&form);
    if (!dialog) {
        throw std::logic_error("an unexpected modal window during the sign-in");
    }
    form.beginModalSession();
    dialog->txtEmployeeCode->setText(m_employee);
    dialog->txtPassword->setText(m_password);
    dialog->cmdOK->click();
    if (form.isLoaded()) {
        throw std::logic_error("the sign-in was refused");
    }
}

} // namespace bench

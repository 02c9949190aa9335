// Answers the sign-in dialog as a user would, for benchmarks that sign in without a person.
#pragma once

#include "platform/ui/ModalRunner.h"

#include <QString>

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

} // namespace bench

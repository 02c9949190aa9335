// The operator component's sign-in dialog: employee code and password, checked by its caller.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/PasswordBox.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>
#include <functional>

namespace Corvane_Session {

// Signing in: a refused pair is said so and the user tries again until accepted or cancelled.
// The user-settings password (SettingsPassword set): the window asks for that password alone, and one
// attempt closes it either way.
class frmSignIn : public ui::Form
{
    Q_OBJECT

public:
    frmSignIn();

    // Inputs, set before the show.
    bool SettingsPassword = false;
    // Checks a pair (the code is empty for the settings password): an empty answer accepts it, any
    // other is the refusal to show.
    std::function<QString(const QString &employeeCode, const QString &password)> Verify;
    // Readies what Verify needs (the database), once: just after the window is first painted, so
    // that the window does not wait for it, or when OK comes first. False (the caller has said why)
    // closes the window without a sign-in.
    std::function<bool()> Prepare;

    // Result, read after the dialog closes: true when a pair was accepted.
    bool Valid = false;

    ui::Control<ui::TextBox> txtEmployeeCode {this, "txtEmployeeCode"};
    ui::Control<ui::PasswordBox> txtPassword {this, "txtPassword"};
    ui::Control<QPushButton> cmdOK {this, "cmdOK"};
    ui::Control<QPushButton> cmdCancel {this, "cmdCancel"};

    void cmdOK_Click();
    void cmdCancel_Click();
    void txtEmployeeCode_KeyPress(int &keyAscii);
    void txtPassword_KeyPress(int &keyAscii);

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_KeyDown(int &keyCode, int shift) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Runs Prepare unless it has run; true when it succeeded.
    bool prepared();

    enum class Preparation { Pending, Queued, Ready, Failed };
    Preparation m_preparation = Preparation::Pending;
};

} // namespace Corvane_Session

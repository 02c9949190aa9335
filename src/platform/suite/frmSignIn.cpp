// The operator component's sign-in dialog.
#include "platform/suite/frmSignIn.h"

#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace Corvane_Session {

namespace {
// The sign-in title is also the caption of the refusal box. The settings title is used only when
// SettingsPassword is set.
const QString Caption = QStringLiteral("Sign In");
const QString SettingsCaption = QStringLiteral("User Settings password");
} // namespace

frmSignIn::frmSignIn()
{
    resetOnUnload(SettingsPassword);
    resetOnUnload(Verify);
    resetOnUnload(Prepare);
    resetOnLoad(Valid);
    resetOnLoad(m_preparation);
    setKeyPreview(true);
}

void frmSignIn::setupUi(QWidget *content)
{
    // The title and the hidden code row are chosen here from SettingsPassword, so it must be set
    // before the window's UI is built.
    setWindowTitle(SettingsPassword ? SettingsCaption : Caption);
    auto *layout = new QVBoxLayout(content);
    auto *fields = new QFormLayout;
    auto *code = txtEmployeeCode.bind(new ui::TextBox(content));
    code->setMaxLength(20);
    auto *password = txtPassword.bind(new ui::PasswordBox(content));
    password->setMaxLength(128);
    fields->addRow(new QLabel(QStringLiteral("&Employee Code"), content), code);
    fields->addRow(new QLabel(QStringLiteral("&Password"), content), password);
    // Buddies let the &Employee Code and &Password mnemonics move the focus to their fields.
    static_cast<QLabel *>(fields->labelForField(code))->setBuddy(code);
    static_cast<QLabel *>(fields->labelForField(password))->setBuddy(password);
    layout->addLayout(fields);
    if (SettingsPassword) {
        // The code field is hidden but still built; cmdOK_Click then sends an empty code to
        // Verify.
        fields->setRowVisible(code, false);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = cmdOK.bind(new QPushButton(QStringLiteral("&OK"), content));
    auto *cancel = cmdCancel.bind(new QPushButton(QStringLiteral("&Cancel"), content));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, ui::guarded(this, &frmSignIn::cmdOK_Click));
    connect(cancel, &QPushButton::clicked, this, ui::guarded(this, &frmSignIn::cmdCancel_Click));
    connect(code, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmSignIn::txtEmployeeCode_KeyPress));
    connect(password, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmSignIn::txtPassword_KeyPress));
}

void frmSignIn::Form_Load()
{
    // The focus starts on the first field the user has to fill in.
    if (SettingsPassword) {
        txtPassword->setFocus();
    } else {
        txtEmployeeCode->setFocus();
    }
}

void frmSignIn::paintEvent(QPaintEvent *event)
{
    ui::Form::paintEvent(event);
    // Only the first paint after load queues the work: moving to Queued keeps later paints from
    // queuing it again.
    if (m_preparation == Preparation::Pending && isLoaded()) {
        m_preparation = Preparation::Queued;
        // Queued, so that this paint reaches the screen before the work starts.
        QTimer::singleShot(0, this, ui::guarded(this, [this] {
                               // This is checked when the timer fires. If OK already ran the
                               // preparation (no longer Queued), or the dialog is not in its modal
                               // session, nothing runs.
                               if (m_preparation == Preparation::Queued && isModalSession()) {
                                   prepared();
                               }
                           }));
    }
}

bool frmSignIn::prepared()
{
    // Once Ready or Failed, Prepare is never run again. Failed keeps answering false.
    if (m_preparation != Preparation::Pending && m_preparation != Preparation::Queued) {
        return m_preparation == Preparation::Ready;
    }
    // A failure, said by Prepare or by the report of what it threw, closes the window.
    m_preparation = Preparation::Failed;
    const auto close = [this] {
        txtPassword->clear();
        unload();
    };
    try {
        // A Prepare that was never set counts as success.
        if (Prepare && !Prepare()) {
            close();
            return false;
        }
    } catch (...) {
        close();
        // The window is closed first and the exception is then passed on unchanged to whoever
        // reports it.
        throw;
    }
    m_preparation = Preparation::Ready;
    return true;
}

void frmSignIn::cmdOK_Click()
{
    // An OK that comes before the queued preparation runs it now. If it fails, the window is
    // already closed.
    if (!prepared()) {
        return;
    }
    const QString code = SettingsPassword ? QString() : txtEmployeeCode->text();
    // Without a Verify every pair is refused with this fixed text.
    const QString refusal = Verify ? Verify(code, txtPassword->text()) : QStringLiteral("No sign-in is possible.");
    // The typed password is dropped at once, accepted or not.
    txtPassword->clear();
    if (refusal.isEmpty()) {
        Valid = true;
        unload();
        return;
    }
    // In settings mode a refusal closes the window at once with Valid still false, and no message
    // is shown.
    if (SettingsPassword) {
        unload();
        return;
    }
    // A refused sign-in keeps the window open. The reason is shown, and the focus returns to the
    // emptied password for another try.
    ui::message(refusal, ui::Buttons::OK, ui::Icon::Exclamation, Caption);
    txtPassword->setFocus();
}

void frmSignIn::cmdCancel_Click()
{
    txtPassword->clear();
    unload();
}

void frmSignIn::txtEmployeeCode_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        // Setting the code to 0 swallows the Return, and the focus moves on to the password.
        keyAscii = 0;
        txtPassword->setFocus();
    }
}

void frmSignIn::txtPassword_KeyPress(int &keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        // Return in the password field acts as OK, preparation included.
        cmdOK_Click();
    }
}

void frmSignIn::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift)
    if (keyCode == ui::vbKeyEscape) {
        // Escape is swallowed and cancels, clearing the password.
        keyCode = 0;
        cmdCancel_Click();
    }
}

} // namespace Corvane_Session

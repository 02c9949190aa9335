// The department password prompt shown before the maintenance functions of the menu bar.
#include "core/frmAccess.h"

#include "core/DepartmentPassword.h"
#include "core/Globals.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Twips.h"

namespace {
// The colour of the main window's group pane (red 150, green 166, blue 121).
constexpr quint32 PaneColor = 0x79A696;
} // namespace

frmAccess::frmAccess()
{
    resetOnLoad(m_canAccess);
}

bool frmAccess::askDepartmentPassword()
{
    frmAccess &form = ui::DefaultInstance<frmAccess>();
    ui::showModal(form);
    return form.CanAccess();
}

void frmAccess::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("ENTER PASSWORD : "));
    content->setFixedSize(ui::toPixels(3600), ui::toPixels(645));

    QFrame *frame = Frame1.bind(new QFrame(content));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    ui::setBackColor(frame, PaneColor);
    ui::setTwipsGeometry(frame, 0, 0, 3600, 645);

    ui::TextBox *password = txtPassword.bind(new ui::TextBox(frame));
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    password->setFont(font);
    ui::setTwipsGeometry(password, 60, 210, 3435, 390);
    connect(password, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmAccess::txtPassword_KeyPress));
}

void frmAccess::txtPassword_KeyPress(int &KeyAscii)
{
    m_canAccess = false;
    if (KeyAscii != ui::vbKeyReturn) {
        return;
    }
    KeyAscii = 0;
    m_canAccess = DepartmentPassword(*gConnection).verify(txtPassword->text());
    unload();
}

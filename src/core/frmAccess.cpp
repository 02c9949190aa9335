// The department password prompt shown before the maintenance functions of the menu bar.
#include "core/frmAccess.h"

#include "core/DepartmentPassword.h"
#include "core/Globals.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Twips.h"

#include <QVBoxLayout>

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
    // The frame fills the window, and the box keeps its margins inside it: the window is as wide as
    // its caption needs, which is wider than the frame's designed 3600 twips.
    auto *fill = new QVBoxLayout(content);
    fill->setContentsMargins(0, 0, 0, 0);
    QFrame *frame = Frame1.bind(new QFrame(content));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    ui::setBackColor(frame, PaneColor);
    frame->setMinimumSize(ui::toPixels(3600), ui::toPixels(645));
    frame->setMaximumHeight(ui::toPixels(645));
    fill->addWidget(frame);
    auto *margins = new QVBoxLayout(frame);
    margins->setContentsMargins(ui::toPixels(60), ui::toPixels(210), ui::toPixels(3600 - 60 - 3435),
                                ui::toPixels(645 - 210 - 390));

    ui::TextBox *password = txtPassword.bind(new ui::TextBox(frame));
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    password->setFont(font);
    password->setFixedHeight(ui::toPixels(390));
    margins->addWidget(password);
    connect(password, &ui::TextBox::KeyPress, this, ui::guarded(this, &frmAccess::txtPassword_KeyPress));
}

void frmAccess::txtPassword_KeyPress(int &keyAscii)
{
    m_canAccess = false;
    if (keyAscii != ui::vbKeyReturn) {
        return;
    }
    keyAscii = 0;
    m_canAccess = DepartmentPassword(*gConnection).verify(txtPassword->text());
    unload();
}

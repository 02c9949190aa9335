// The department password prompt shown before the maintenance functions of the menu bar.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QFrame>

class frmAccess : public ui::Form
{
    Q_OBJECT

public:
    frmAccess();

    // Whether the last opening ended with Enter on the right department password. Read after the
    // window has closed; false from every opening on until Enter is pressed.
    bool CanAccess() const { return m_canAccess; }

    // Shows the default instance modally and answers its CanAccess: the one call a caller needs.
    static bool askDepartmentPassword();

    ui::Control<QFrame> Frame1 {this, "Frame1"};
    ui::Control<ui::TextBox> txtPassword {this, "txtPassword"};

    // Every key clears CanAccess; Enter checks the typed text against the stored hash and closes.
    void txtPassword_KeyPress(int &keyAscii);

protected:
    void setupUi(QWidget *content) override;

private:
    bool m_canAccess = false;
};

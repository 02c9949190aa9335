// Small windows for the platform's tests: one that records its life cycle, and one whose handlers a test sets.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <functional>

// A window that writes what happens to it into its log. Mode is an input, Valid a result, Remembered a
// value kept for the user's convenience; the exit question is asked when AskOnExit is set.
class frmProbe : public ui::Form
{
    Q_OBJECT

public:
    frmProbe()
    {
        resetOnUnload(Mode);
        resetOnLoad(Valid);
    }

    QString Mode;
    bool Valid = false;
    QString Remembered;
    bool AskOnExit = false;

    QStringList log;
    std::function<void()> onClose; // what cmdClose does; unload() when unset

    ui::Control<ui::TextBox> txtCode {this, "txtCode"};
    ui::Control<ui::TextBox> txtName {this, "txtName"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void cmdClose_Click()
    {
        log << "close clicked";
        if (onClose) {
            onClose();
        } else {
            unload();
        }
    }

protected:
    void setupUi(QWidget *content) override
    {
        auto *layout = new QVBoxLayout(content);
        layout->addWidget(txtCode.bind(new ui::TextBox(content)));
        layout->addWidget(txtName.bind(new ui::TextBox(content)));
        QPushButton *close = cmdClose.bind(new QPushButton(QStringLiteral("&Close"), content));
        layout->addWidget(close);
        connect(close, &QPushButton::clicked, this, ui::guarded(this, &frmProbe::cmdClose_Click));
    }
    void Form_Load() override { log << QStringLiteral("load Mode=%1 Valid=%2").arg(Mode).arg(Valid); }
    void Form_Unload(int &cancel) override
    {
        log << "unload asked";
        if (AskOnExit
            && ui::message(QStringLiteral("Are you Sure you want to Exit ?"), ui::Buttons::YesNo, ui::Icon::Question,
                           QStringLiteral("Message"))
                == ui::Answer::No) {
            cancel = 1;
        }
    }
    void Form_Activate() override { log << "activate"; }
};

// Two more classes, so chains and unload-all involve distinct windows.
class frmSecond : public frmProbe
{
    Q_OBJECT
};

class frmThird : public frmProbe
{
    Q_OBJECT
};

// The symbol picker: one special character for a result text, chosen by pointing at it.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

#include <QPushButton>
#include <QStringList>

class frmSymbols : public ui::Form
{
    Q_OBJECT

public:
    frmSymbols();

    // The characters of the labels 0 to 16, left to right.
    static const QStringList Symbols;

    // The character last pointed at or double-clicked; "" after Close. Read after the window has
    // closed; it starts empty at every opening.
    QString Symbol;

    ui::ControlArray<ui::Label> Label1 {this, QStringLiteral("Label1")};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> Command1 {this, "Command1"};

    void Label1_MouseMove(int index, int button, int shift, int x, int y);
    void Label1_DblClick(int index);
    void cmdSelect_Click();
    void Command1_Click();

protected:
    void setupUi(QWidget *content) override;
};

// A text box that shows every typed character as "*".
#pragma once

#include "platform/ui/TextBox.h"

namespace ui {

class PasswordBox : public TextBox
{
    Q_OBJECT

public:
    explicit PasswordBox(QWidget *parent = nullptr);
};

} // namespace ui

// The production message box: a QMessageBox over the active window.
#pragma once

#include "platform/ui/MessageBox.h"

namespace ui {

class QtMessageBox : public MessageBox
{
public:
    Answer show(const Message &message) override;
};

} // namespace ui

// The production modal show: the window's own event loop, ended by its unload.
#pragma once

#include "platform/ui/ModalRunner.h"

namespace ui {

class EventLoopModalRunner : public ModalRunner
{
public:
    void run(Form &form) override;
};

} // namespace ui

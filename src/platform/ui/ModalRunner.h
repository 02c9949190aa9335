// Modal shows: one function for every window, with a production loop and a seam for scripted tests.
#pragma once

#include "platform/ui/Seam.h"

namespace ui {

class Form;

// Shows a window modally and returns once it has unloaded.
class ModalRunner : public Seam<ModalRunner>
{
public:
    virtual ~ModalRunner() = default;
    virtual void run(Form &form) = 0;

    static ModalRunner &production();
};

// Shows form modally: loads it, shows it and returns after it unloads. Hiding does not end the
// show: a modal window that hides itself and comes back is still modal and its caller waits.
// A window already open modeless is brought forward instead. Refused while a transaction is open
// (see PlatformChecks.h); refused (std::logic_error) for a window already shown modally.
void showModal(Form &form);

// Runs the event loop until the (modeless) window unloads: the life of the program's main window.
void runUntilUnloaded(Form &form);

} // namespace ui

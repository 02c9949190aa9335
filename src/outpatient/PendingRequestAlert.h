// The main window's alert of pending ward requests, as the list of those requests reaches it when it
// closes: the alert stopped while the list counts again, then shown or hidden by the count.
#pragma once

class PendingRequestAlert
{
public:
    virtual ~PendingRequestAlert() = default;

    // Stops the flash and disables the alert button.
    virtual void suspendPendingAlert() = 0;
    // Shows the alert (button, flash and ticker) or hides it.
    virtual void setPendingAlert(bool on) = 0;
};

// The rule that nothing modal runs while a transaction is open, checked strictly in debug builds and tests.
#pragma once

#include <QString>
#include <stdexcept>

namespace ui {

// Thrown in strict mode when a message box, modal window or pop-up would run inside a transaction.
class ModalRefused : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Strict checks are always on in debug builds; test support turns them on in every build.
void setStrictChecks(bool on);
bool strictChecks();

// Call before anything modal runs: throws ModalRefused in strict mode while a transaction is open,
// otherwise logs a warning and lets it run. what names the modal thing for the message.
void ensureNoTransaction(const QString &what);

} // namespace ui

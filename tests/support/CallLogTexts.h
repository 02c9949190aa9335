// What the call log holds since it was last cleared, as tests compare it.
#pragma once

#include <QStringList>

namespace calllog {

// Every statement and call logged, as its text, oldest first.
QStringList texts();
// The names of the procedures called, in order.
QStringList procedures();

} // namespace calllog

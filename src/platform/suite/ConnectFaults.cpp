// Test switches that make a suite component's connecting step fail.
#include "platform/suite/ConnectFaults.h"

#include <QSet>

namespace suite {

namespace {

// One set for the whole process, built on first use. Every switch function reads and writes it.
QSet<Component> &failing()
{
    static QSet<Component> components;
    return components;
}

} // namespace

// Turning on a switch that is already on, or off one that is off, changes nothing.
void setConnectFails(Component component, bool fails)
{
    if (fails) {
        failing().insert(component);
    } else {
        failing().remove(component);
    }
}

bool connectFails(Component component)
{
    return failing().contains(component);
}

void clearConnectFaults()
{
    failing().clear();
}

ScopedConnectFault::ScopedConnectFault(Component component)
    : m_component(component)
{
    setConnectFails(component, true);
}

// Turns the switch off on leaving, whatever it was before the scope began.
ScopedConnectFault::~ScopedConnectFault()
{
    setConnectFails(m_component, false);
}

} // namespace suite

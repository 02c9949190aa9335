// Test switches that make a suite component's connecting step fail, so every exit of the start-up can be driven.
#pragma once

namespace suite {

// The components whose connecting step a test can make fail.
enum class Component {
    Chart, // OpenConnection throws
    PersonLookup, // InitConnection answers false
    ImagingLookup, // assigning InitConnection throws
    MedList, // InitConnection answers false
    MedItem, // InitConnect answers false
};

void setConnectFails(Component component, bool fails);
bool connectFails(Component component);
// Every switch off.
void clearConnectFaults();

// Turns one switch on for the lifetime of the scope.
class ScopedConnectFault
{
public:
    explicit ScopedConnectFault(Component component);
    ~ScopedConnectFault();
    ScopedConnectFault(const ScopedConnectFault &) = delete;
    ScopedConnectFault &operator=(const ScopedConnectFault &) = delete;

private:
    Component m_component;
};

} // namespace suite

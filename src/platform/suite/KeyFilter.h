// The suite's keyboard filter component.
#pragma once

namespace Corvane_Keys {

class KeyFilter
{
public:
    // The character code to use for a typed one: letters in their upper-case form, anything else as typed.
    int AllUppers(int keyAscii) const;
};

} // namespace Corvane_Keys

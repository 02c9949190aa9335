// The suite's keyboard filter component.
#include "platform/suite/KeyFilter.h"

#include "platform/ui/KeyRules.h"

namespace Corvane_Keys {

int KeyFilter::AllUppers(int keyAscii) const
{
    return ui::upperCaseKey(keyAscii);
}

} // namespace Corvane_Keys

// The announcing character as the discharge notice list reaches it.
#include "administration/NoticeCharacter.h"

namespace {

NoticeCharacter::Source &source()
{
    static NoticeCharacter::Source installed;
    return installed;
}

} // namespace

NoticeCharacter::Source NoticeCharacter::install(Source replacement)
{
    Source previous = std::move(source());
    source() = std::move(replacement);
    return previous;
}

agent::Character *NoticeCharacter::current()
{
    return source() ? source()() : nullptr;
}

// The main window's character that announces discharge notices, as the discharge notice list reaches
// it: the program installs where the character lives. None while no character is loaded.
#pragma once

#include <functional>

namespace agent {
class Character;
}

class NoticeCharacter
{
public:
    using Source = std::function<agent::Character *()>;

    // Installs the source of the character; answers the one installed before.
    static Source install(Source source);
    // The character, or null.
    static agent::Character *current();
};

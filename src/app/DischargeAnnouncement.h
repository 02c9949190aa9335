// The character's discharge-notice announcement: move, show, six sentences, hide, played as one batch.
#pragma once

#include <QStringList>

namespace agent {
class Character;
}

class DischargeAnnouncement
{
public:
    // Where the character appears, in screen pixels.
    static constexpr int X = 650;
    static constexpr int Y = 60;

    // The sentences in the order spoken.
    static const QStringList &sentences();
    // Queues the announcement, unless the character is still playing or holding one (then nothing
    // is added, so notices found by several polls are announced once at a time). True when queued.
    static bool play(agent::Character &character);
};

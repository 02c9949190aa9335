// The discharge-notice announcement.
#include "app/DischargeAnnouncement.h"

#include "platform/agent/Character.h"

const QStringList &DischargeAnnouncement::sentences()
{
    static const QString received = QStringLiteral("You Have Received a Discharge Notice.");
    static const QString receivedLoud = QStringLiteral("You Have Received a Discharge Notice!");
    static const QString check = QStringLiteral("Check if the Patients are Cleared in your Department.");
    // Two of the sentences are spoken twice. The list is built once, and the reference it returns
    // stays valid for the rest of the program.
    static const QStringList all {received, received, receivedLoud, check, receivedLoud, check};
    return all;
}

bool DischargeAnnouncement::play(agent::Character &character)
{
    // The busy check comes before any move or show, so a busy character is given none of the
    // announcement.
    if (character.isBusy()) {
        return false;
    }
    character.MoveTo(X, Y);
    character.Show();
    for (const QString &sentence : sentences()) {
        character.Speak(sentence);
    }
    character.Hide();
    return true;
}

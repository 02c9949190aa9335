// The character control of a window: loads characters by id and reports clicks on them.
#pragma once

#include "platform/agent/Character.h"
#include "platform/agent/CharacterPart.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace agent {

class AgentControl : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<Character>(const QString &id)>;

    // The characters live inside host (a window's work area), as child widgets of it.
    explicit AgentControl(QWidget *host, QObject *parent = nullptr);
    ~AgentControl() override;

    // Widgets of the host that the characters never cover.
    void setKeepClear(const QList<QWidget *> &widgets);
    // What the host paints beneath the characters (see CharacterPart::setBackdrop).
    void setBackdrop(CharacterPart::Backdrop backdrop);

    // Loads the character of a character file under id. The one character there is is the wizard
    // of "merlin.acs" (the file is found by that name, in any letter case, in whatever folder);
    // any other file throws std::runtime_error. Loading an id again gives the loaded character.
    Character &load(const QString &id, const QString &file);
    // The character loaded under id (letter case does not count); throws std::out_of_range.
    Character &character(const QString &id) const;
    bool isLoaded(const QString &id) const;
    void unload(const QString &id);

    // Tests make characters of their own; an empty factory restores the wizard.
    static void setCharacterFactory(Factory factory);

signals:
    // A character was clicked: its id as it was loaded.
    void Click(const QString &characterId);

private:
    struct Loaded
    {
        QString id;
        std::unique_ptr<Character> character;
    };
    QPointer<QWidget> m_host;
    QList<QWidget *> m_keepClear;
    CharacterPart::Backdrop m_backdrop;
    std::vector<Loaded> m_characters;
};

} // namespace agent

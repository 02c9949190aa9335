// Loading characters by file name and id; a replaceable factory makes them.
#include "platform/agent/AgentControl.h"

#include "platform/agent/WizardCharacter.h"

#include <QFileInfo>
#include <stdexcept>

namespace agent {

namespace {

AgentControl::Factory &installedFactory()
{
    // A function-local static: one factory shared by every AgentControl, empty until
    // setCharacterFactory installs one.
    static AgentControl::Factory factory;
    return factory;
}

} // namespace

AgentControl::AgentControl(QWidget *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{ }

void AgentControl::setKeepClear(const QList<QWidget *> &widgets)
{
    m_keepClear = widgets;
    // Characters already loaded take the new widgets too, but only those that are WizardCharacter;
    // characters made by an installed factory are left as they are.
    for (const Loaded &loaded : m_characters) {
        if (auto *wizard = dynamic_cast<WizardCharacter *>(loaded.character.get())) {
            wizard->setKeepClear(widgets);
        }
    }
}

void AgentControl::setBackdrop(CharacterPart::Backdrop backdrop)
{
    m_backdrop = std::move(backdrop);
    for (const Loaded &loaded : m_characters) {
        if (auto *wizard = dynamic_cast<WizardCharacter *>(loaded.character.get())) {
            wizard->setBackdrop(m_backdrop);
        }
    }
}

AgentControl::~AgentControl() = default;

Character &AgentControl::load(const QString &id, const QString &file)
{
    if (isLoaded(id)) {
        return character(id);
    }
    // With no file the id stands in for the name; otherwise the folder and last suffix are
    // dropped, so "C:/x/Merlin.ACS" gives "Merlin", which matches "merlin" in any letter case.
    const QString name = file.isEmpty() ? id : QFileInfo(file).completeBaseName();
    if (name.compare(QLatin1String("merlin"), Qt::CaseInsensitive) != 0) {
        throw std::runtime_error(QStringLiteral("The character file %1 cannot be found.").arg(file).toStdString());
    }
    const Factory &factory = installedFactory();
    std::unique_ptr<Character> made;
    // An installed factory skips the host check, so characters it makes need no host window.
    if (factory) {
        made = factory(id);
    } else {
        if (!m_host) {
            throw std::runtime_error("The character has no window area to live in.");
        }
        auto wizard = std::make_unique<WizardCharacter>(m_host);
        wizard->setKeepClear(m_keepClear);
        wizard->setBackdrop(m_backdrop);
        made = std::move(wizard);
    }
    // The handler emits the id as given to this load; m_characters owns the character, so the
    // captured this outlives it.
    made->setClickHandler([this, id] { emit Click(id); });
    // Growing the vector moves only the unique_ptrs, so references returned earlier still point at
    // the same characters.
    m_characters.push_back({id, std::move(made)});
    return *m_characters.back().character;
}

Character &AgentControl::character(const QString &id) const
{
    for (const Loaded &loaded : m_characters) {
        if (loaded.id.compare(id, Qt::CaseInsensitive) == 0) {
            return *loaded.character;
        }
    }
    throw std::out_of_range(QStringLiteral("The character %1 is not loaded.").arg(id).toStdString());
}

bool AgentControl::isLoaded(const QString &id) const
{
    return std::any_of(m_characters.begin(), m_characters.end(),
                       [&](const Loaded &loaded) { return loaded.id.compare(id, Qt::CaseInsensitive) == 0; });
}

void AgentControl::unload(const QString &id)
{
    // Removing an entry destroys its character, and references from load or character to it no
    // longer hold; an id not loaded removes nothing.
    std::erase_if(m_characters, [&](const Loaded &loaded) { return loaded.id.compare(id, Qt::CaseInsensitive) == 0; });
}

void AgentControl::setCharacterFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

} // namespace agent

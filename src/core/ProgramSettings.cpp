// The program's access items.
#include "core/ProgramSettings.h"

ProgramSettings::ProgramSettings(const db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset ProgramSettings::search(const QString &text)
{
    return m_connection.call(QStringLiteral("NUCLEAR..spNuclear_SearchProgramAccess"), {text.trimmed()});
}

void ProgramSettings::save(const QString &code, const QString &description, bool active)
{
    // A listed item's code is a number: mode "B" changes it; otherwise mode "A" adds one.
    bool numeric = false;
    code.trimmed().toDouble(&numeric);
    m_connection.call(QStringLiteral("NUCLEAR..spNuclear_SaveProgramSettings"),
                      {numeric ? QStringLiteral("B") : QStringLiteral("A"), numeric ? code : QStringLiteral("0"),
                       description, active ? QStringLiteral("A") : QStringLiteral("I")});
}

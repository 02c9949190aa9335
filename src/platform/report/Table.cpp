// One table a report reads, and how it is logged on.
#include "platform/report/Table.h"

namespace report {

Table::Table(const QString &location)
    : m_location(location)
{ }

QString Table::name() const
{
    return m_location.section(QLatin1Char('.'), -1);
}

void Table::pointAt(const QString &database)
{
    const qsizetype dot = m_location.indexOf(QLatin1Char('.'));
    m_location = dot < 0 ? database + QLatin1Char('.') + m_location : database + m_location.mid(dot);
}

void Table::logOn(const db::Connection &connection, const QString &database)
{
    m_connection = connection;
    m_logOnDatabase = database;
}

} // namespace report

// Asking the server whether a backend waits for a lock.
#include "hospitaldb/internal/PostgresLockQuestion.h"

#include "hospitaldb/internal/Libpq.h"

#include <QByteArray>
#include <utility>

namespace hospitaldb::postgres {

LockQuestion::LockQuestion(QString connectionString)
    : m_connectionString(std::move(connectionString))
{ }

LockQuestion::~LockQuestion()
{
    end();
}

LockQuestion::Answer LockQuestion::ask(int backendPid)
{
    if (m_refused) {
        return Answer::Unknown;
    }
    if (!m_conn) {
        // The session's own settings (host, role, encryption) after the short timeout; its name tells the
        // server's administrator what the connection is for.
        const QByteArray conninfo = m_connectionString.toUtf8();
        const char *keywords[] = {"connect_timeout", "dbname", "application_name", nullptr};
        const char *values[] = {"2", conninfo.constData(), "vintrel lock question", nullptr};
        m_conn = libpq().PQconnectdbParams(keywords, values, 1);
        if (libpq().PQstatus(m_conn) != CONNECTION_OK) {
            end();
            m_refused = true;
            return Answer::Unknown;
        }
    }
    // The activity view shows a backend's wait as it stands, without taking a lock itself (the role sees
    // its own backends' waits).
    const QByteArray pid = QByteArray::number(backendPid);
    const char *values[] = {pid.constData()};
    PGresult *result
        = libpq().PQexecParams(m_conn, "SELECT wait_event_type = 'Lock' FROM pg_stat_activity WHERE pid = $1::int", 1,
                               nullptr, values, nullptr, nullptr, 0);
    Answer answer = Answer::Unknown;
    if (libpq().PQresultStatus(result) == PGRES_TUPLES_OK && libpq().PQntuples(result) == 1) {
        answer = libpq().PQgetvalue(result, 0, 0)[0] == 't' ? Answer::Waits : Answer::Works;
    }
    libpq().PQclear(result);
    if (answer == Answer::Unknown && libpq().PQstatus(m_conn) != CONNECTION_OK) {
        end();
        m_refused = true;
    }
    return answer;
}

void LockQuestion::end()
{
    if (m_conn) {
        libpq().PQfinish(std::exchange(m_conn, nullptr));
    }
    m_refused = false;
}

} // namespace hospitaldb::postgres

// Whether a statement the server has not answered yet waits for a lock, asked of the server itself.
// Internal to the PostgreSQL session (hospitaldb/PostgresSession*.cpp and this folder).
#pragma once

#include <QString>

struct pg_conn;

namespace hospitaldb::postgres {

// The question goes over a short connection of its own (the session's connection is busy with the
// statement), made at the first question about a statement and ended when the statement answers: as a
// cancel request does, it holds a connection only while a wait is suspected.
class LockQuestion
{
public:
    explicit LockQuestion(QString connectionString);
    ~LockQuestion();
    LockQuestion(const LockQuestion &) = delete;
    LockQuestion &operator=(const LockQuestion &) = delete;

    enum class Answer {
        Waits, // the backend waits for a lock another session holds
        Works, // the server is working on the statement (or sending its answer)
        Unknown, // the server could not be asked (no connection to spare, say)
    };
    // About the statement the backend with this process id (PQbackendPID) runs. A connection that cannot
    // be made is not tried again until end().
    Answer ask(int backendPid);
    // The statement answered: the connection is ended.
    void end();

private:
    QString m_connectionString;
    pg_conn *m_conn = nullptr;
    bool m_refused = false;
};

} // namespace hospitaldb::postgres

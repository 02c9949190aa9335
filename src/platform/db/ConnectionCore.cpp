// The state one connection shares with its copies and its recordsets.
#include "platform/db/ConnectionCore.h"

#include "hospitaldb/ServerSession.h"
#include "platform/db/StatementFault.h"

namespace db {

namespace {

int s_openTransactions = 0;

} // namespace

ConnectionCore::ConnectionCore() = default;

ConnectionCore::~ConnectionCore()
{
    // Closing the engine session rolls an open transaction back.
    setInTransaction(false);
}

void ConnectionCore::open(const QString &location)
{
    if (m_session) {
        throw DbError(DbError::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open."));
    }
    m_session = translated([&] { return hospitaldb::ServerSession::open(hospitaldb::ServerAddress::fromText(location)); });
    m_location = m_session->location();
}

void ConnectionCore::close()
{
    if (m_inTransaction) {
        try {
            rollback();
        } catch (const DbError &) {
            // The session closes below, which rolls back whatever is left.
        }
    }
    setInTransaction(false);
    m_session.reset();
}

hospitaldb::ServerSession &ConnectionCore::session()
{
    if (!m_session) {
        throw DbError(DbError::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    }
    return *m_session;
}

void ConnectionCore::beforeStatement()
{
    session();
    checkTransactionAlive();
    countStatement();
}

void ConnectionCore::checkTransactionAlive()
{
    // The transaction stays open on our side until commitTrans or rollbackTrans ends it, so no
    // later statement can run (and commit by itself) in its place.
    if (m_inTransaction && m_session->transactionState() != hospitaldb::TransactionState::Active) {
        throw engineRolledBack();
    }
}

DbError ConnectionCore::engineRolledBack()
{
    return DbError(DbError::EngineRolledBack,
                   QStringLiteral("The database rolled the transaction back after an error; nothing of it was saved."));
}

void ConnectionCore::begin()
{
    session();
    if (m_inTransaction) {
        throw DbError(DbError::TransactionState, QStringLiteral("A transaction is already open on this connection."));
    }
    translated([&] { m_session->begin(true); });
    setInTransaction(true);
}

void ConnectionCore::commit()
{
    session();
    if (!m_inTransaction) {
        throw DbError(DbError::TransactionState, QStringLiteral("No transaction is open on this connection."));
    }
    if (m_session->transactionState() != hospitaldb::TransactionState::Active) {
        setInTransaction(false);
        // A server keeps a failed transaction open until it is rolled back.
        try {
            m_session->rollback();
        } catch (const hospitaldb::EngineError &) {
        }
        throw engineRolledBack();
    }
    translated([&] { m_session->commit(); });
    setInTransaction(false);
}

void ConnectionCore::rollback()
{
    session();
    if (!m_inTransaction) {
        throw DbError(DbError::TransactionState, QStringLiteral("No transaction is open on this connection."));
    }
    setInTransaction(false);
    translated([&] { m_session->rollback(); });
}

void ConnectionCore::setInTransaction(bool open)
{
    if (open != m_inTransaction) {
        s_openTransactions += open ? 1 : -1;
        m_inTransaction = open;
    }
}

int ConnectionCore::openTransactions()
{
    return s_openTransactions;
}

} // namespace db

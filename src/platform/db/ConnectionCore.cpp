// The state one connection shares with its copies and its recordsets.
#include "platform/db/ConnectionCore.h"

#include "hospitaldb/ResultStream.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/SqlText.h"
#include "platform/db/Dialect.h"
#include "platform/db/LockWait.h"
#include "platform/db/StatementFault.h"

#include <QDebug>
#include <optional>
#include <utility>

namespace db {

namespace {

int s_openTransactions = 0;
// Set once a database was found damaged: from then on nothing is written in this run.
std::optional<DbError> s_writingStopped;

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
    try {
        m_session = hospitaldb::ServerSession::open(hospitaldb::ServerAddress::fromText(location));
    } catch (const hospitaldb::EngineError &error) {
        fail(error);
    }
    m_location = m_session->location();
    m_session->setLockWaitHandler([this](int waitedMs) { return lockWaiting(waitedMs); },
                                  [](int waitedMs) {
                                      // Without an observer nothing happens before the wait's limit.
                                      const LockWaitObserver *observer = LockWaitObserver::current();
                                      return observer ? observer->nextCallInMs(waitedMs)
                                                      : hospitaldb::ServerSession::LockWaitMs - waitedMs;
                                  },
                                  [this] { endLockWait(); });
}

void ConnectionCore::fail(const hospitaldb::EngineError &error)
{
    if (s_writingStopped && error.errorClass() == hospitaldb::ErrorClass::ReadOnly) {
        // This session was made read-only because a database is damaged: say that.
        throw *s_writingStopped;
    }
    const bool named = error.errorClass() != hospitaldb::ErrorClass::General
        && error.errorClass() != hospitaldb::ErrorClass::Statement;
    DbError::Telling telling;
    if (error.errorClass() == hospitaldb::ErrorClass::Busy) {
        // A server is named in words; its connection string goes to the error output with the engine's text.
        if (m_session && m_session->kind() == hospitaldb::EngineKind::Postgres) {
            telling.name = QStringLiteral("the hospital database server");
        }
        telling.waitCancelled = m_lockWaitCancelled;
    }
    DbError failure(error, m_session && named ? m_session->databaseConcerned(error) : QString(), telling);
    // The user is told what happened in the program's words; the engine's own go to the error output.
    if (!failure.detail().isEmpty()) {
        qWarning().noquote() << QStringLiteral("Database failure %1 (%2): %3")
                                    .arg(failure.number())
                                    .arg(failure.database().isEmpty() ? QStringLiteral("-") : failure.database(),
                                         failure.detail());
    }
    if (error.errorClass() == hospitaldb::ErrorClass::Damaged && !s_writingStopped) {
        s_writingStopped = failure;
    }
    throw failure;
}

void ConnectionCore::resumeWriting()
{
    s_writingStopped.reset();
}

void ConnectionCore::applyWritingStopped()
{
    if (s_writingStopped && !m_readOnly && m_session) {
        m_readOnly = true;
        engine([&] { m_session->stopWriting(); });
    }
}

bool ConnectionCore::lockWaiting(int waitedMs)
{
    m_lockWaited = true;
    LockWaitObserver *observer = LockWaitObserver::current();
    const bool goesOn = observer ? observer->waiting(waitedMs) : waitedMs < hospitaldb::ServerSession::LockWaitMs;
    m_lockWaitCancelled = !goesOn && observer && observer->cancelledByUser();
    return goesOn;
}

void ConnectionCore::endLockWait() noexcept
{
    m_lockWaitCancelled = false;
    if (m_lockWaited) {
        m_lockWaited = false;
        if (LockWaitObserver *observer = LockWaitObserver::current()) {
            observer->ended();
        }
    }
}

void ConnectionCore::close()
{
    settleStream();
    if (m_inTransaction) {
        try {
            rollback();
        } catch (const DbError &) {
            // The session closes below, which rolls back whatever is left.
        }
    }
    setInTransaction(false);
    m_session.reset();
    m_forEngine.clear();
}

hospitaldb::ServerSession &ConnectionCore::session()
{
    if (!m_session) {
        throw DbError(DbError::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    }
    return *m_session;
}

QString ConnectionCore::forEngine(const QString &sql, bool lockRows)
{
    auto known = m_forEngine.find(sql);
    if (known == m_forEngine.end()) {
        // A text kept here was found to be no transaction control when it was kept.
        if (hospitaldb::sqlIsTransactionControl(sql)) {
            throw DbError(hospitaldb::EngineError::NotAllowed,
                          QStringLiteral("Transactions are begun and ended through the connection, not by statement."));
        }
        constexpr int KeptTexts = 400;
        if (m_forEngine.size() >= KeptTexts) {
            m_forEngine.clear();
        }
        known = m_forEngine.insert(sql, EngineText {Dialect::forEngine(session().kind(), sql), std::nullopt});
    }
    if (!lockRows) {
        return known->text;
    }
    if (!known->lockingRows) {
        known->lockingRows = Dialect::lockedForUpdate(known->text);
    }
    return *known->lockingRows;
}

void ConnectionCore::streamStarted(hospitaldb::ResultStream *stream)
{
    settleStream();
    m_stream = stream;
}

void ConnectionCore::streamEnded(hospitaldb::ResultStream *stream) noexcept
{
    if (m_stream == stream) {
        m_stream = nullptr;
    }
}

void ConnectionCore::settleStream() noexcept
{
    if (hospitaldb::ResultStream *stream = std::exchange(m_stream, nullptr)) {
        stream->buffer();
    }
}

void ConnectionCore::beforeStatement()
{
    settleStream();
    session();
    applyWritingStopped();
    checkTransactionAlive();
    engine([] { countStatement(); });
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

void ConnectionCore::begin(bool wholeOnly)
{
    settleStream();
    session();
    if (m_inTransaction) {
        throw DbError(DbError::TransactionState, QStringLiteral("A transaction is already open on this connection."));
    }
    if (s_writingStopped) {
        throw *s_writingStopped;
    }
    engine([&] {
        m_session->begin(true);
        if (wholeOnly) {
            m_session->keepWhole();
        }
    });
    setInTransaction(true);
}

void ConnectionCore::commit()
{
    settleStream();
    session();
    if (!m_inTransaction) {
        throw DbError(DbError::TransactionState, QStringLiteral("No transaction is open on this connection."));
    }
    if (m_session->transactionState() != hospitaldb::TransactionState::Active) {
        setInTransaction(false);
        // A server keeps a failed transaction open until it is rolled back.
        try {
            m_session->rollback();
        } catch (const hospitaldb::EngineError &) { }
        throw engineRolledBack();
    }
    engine([&] { m_session->commit(); });
    setInTransaction(false);
}

void ConnectionCore::rollback()
{
    settleStream();
    session();
    if (!m_inTransaction) {
        throw DbError(DbError::TransactionState, QStringLiteral("No transaction is open on this connection."));
    }
    setInTransaction(false);
    engine([&] { m_session->rollback(); });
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

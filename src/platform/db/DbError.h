// A failure of a database call: the engine's message, a number, what kind of failure it is and which
// database (data-folder file or server schema) it concerns, where known.
#pragma once

#include "hospitaldb/EngineError.h"

#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error
{
public:
    // Numbers the adapter raises itself; the engine's failures carry the engine's number.
    enum Number : int {
        NoCurrentRecord = 3021, // a field read or move with no current row
        ItemNotFound = 3265, // no field of that name or position
        NotUpdatable = 3251, // the rows cannot be changed
        ObjectClosed = 3704, // the connection or recordset is closed
        ObjectOpen = 3705, // Open on a connection that is open already
        TransactionState = 3033, // begin/commit/rollback out of order
        EngineRolledBack = 3246, // the engine ended the transaction by itself
        RowChanged = 3640, // optimistic lock: the row changed since it was read
        InjectedFault = 9999, // failNthStatement
    };

    using Class = hospitaldb::ErrorClass;

    DbError(int number, const QString &message, Class errorClass = Class::General, const QString &database = QString());
    // The engine's failure as the adapter's, concerning `database` (a file, or a schema on a server;
    // the error's own when empty). Its message is a sentence for the user by the failure's class (or the
    // one the server session worded), naming the database and saying what to do; the engine's own text
    // is only the detail.
    explicit DbError(const hospitaldb::EngineError &error, const QString &database = QString());
    // How the user is told of the failure, where it is not by database(): the database named otherwise (a
    // server in words, its connection string kept in database() for the error output), and for a wait for
    // another workstation's lock given up (Busy), whether the user cancelled it.
    struct Telling
    {
        QString name; // "the hospital database server"
        bool waitCancelled = false;
    };
    DbError(const hospitaldb::EngineError &error, const QString &database, const Telling &telling);

    int number() const { return m_number; }
    // What the user is shown: never the engine's own words.
    QString message() const { return QString::fromStdString(what()); }
    // The engine's (or adapter's) own text, for the program's error output.
    const QString &detail() const { return m_detail; }
    Class errorClass() const { return m_class; }
    const QString &database() const { return m_database; }

private:
    int m_number;
    QString m_detail;
    Class m_class;
    QString m_database;
};

} // namespace db

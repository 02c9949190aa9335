// A failure of the stand-in server: the engine's message, a number, what kind of failure it is and,
// where known, which database (data-folder file or server schema) it concerns.
#pragma once

#include <QString>
#include <stdexcept>

namespace hospitaldb {

// What kind of failure, the same on both engines, so callers can say what to do about it.
enum class ErrorClass {
    General, // anything not below
    Statement, // the SQL itself is wrong or names what does not exist: a fault of the program
    Constraint, // a key, unique, not-null or check rule refused the change
    Conversion, // a value could not become the type asked for
    Busy, // another workstation held a lock longer than the wait allowed
    CannotReach, // the data folder or the server cannot be reached
    AccessDenied, // the server refused the role, or the files or objects may not be used
    MissingDatabase, // the data folder or the server lacks a database (file or schema)
    ConnectionLost, // the server went away in the middle of the work
    Damaged, // a database file or table is damaged (corrupt, or not a database at all)
    ReadOnly, // the database may be read but not written (file, folder or server in read-only mode)
    DiskFull, // the disk holding the database is full or cannot be written
    MissingObject, // a table or column the program needs is missing from the database
};

class EngineError : public std::runtime_error
{
public:
    // Numbers of the server's own failures; SQLite's result codes are used for the engine's, and a
    // PostgreSQL failure carries ServerFailure.
    enum Number : int {
        CannotOpen = 14, // SQLITE_CANTOPEN
        ConversionFailed = 245,
        ProcedureNotFound = 2812,
        TooManyArguments = 8144,
        AmbiguousProcedure = 2813,
        NotAllowed = 3219,
        RowChanged = 3640,
        NoKeyForUpdate = 3641,
        ServerFailure = 50000,
    };

    EngineError(int number, const QString &message);
    EngineError(int number, const QString &message, ErrorClass errorClass, const QString &database = QString());
    // A failure this program words for the user itself (what happened and what to do); the engine's own
    // text, where there is one, is kept apart for the program's error output.
    static EngineError worded(int number, const QString &sentence, ErrorClass errorClass,
                              const QString &engineText = QString(), const QString &database = QString());
    // The same failure concerning another database.
    EngineError concerning(const QString &database) const;

    int number() const { return m_number; }
    QString message() const { return QString::fromStdString(what()); }
    // Whether message() is this program's own sentence for the user rather than the engine's text.
    bool isWorded() const { return m_worded; }
    // The engine's own words: message() unless the program worded the failure.
    QString engineText() const { return m_worded ? m_engineText : message(); }
    ErrorClass errorClass() const { return m_class; }
    // The data-folder file or server schema concerned ("/data/hospital/BILLING.sqlite", "billing"); may be empty.
    const QString &database() const { return m_database; }

private:
    int m_number;
    ErrorClass m_class;
    QString m_database;
    bool m_worded = false;
    QString m_engineText;
};

} // namespace hospitaldb

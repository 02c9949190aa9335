// A failure of the stand-in server: the engine's message, a number, its kind and database.
#include "hospitaldb/EngineError.h"

namespace hospitaldb {

namespace {

ErrorClass classOf(int number)
{
    switch (number) {
    case EngineError::CannotOpen:
        return ErrorClass::CannotReach;
    case EngineError::ConversionFailed:
        return ErrorClass::Conversion;
    case EngineError::ProcedureNotFound:
    case EngineError::TooManyArguments:
    case EngineError::AmbiguousProcedure:
    case EngineError::NotAllowed:
    case EngineError::NoKeyForUpdate:
        return ErrorClass::Statement;
    default:
        break;
    }
    // SQLite's primary result codes (the low byte of an extended one).
    switch (number & 0xff) {
    case 1: // SQLITE_ERROR
        return ErrorClass::Statement;
    case 3: // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return ErrorClass::AccessDenied;
    case 8: // SQLITE_READONLY
        return ErrorClass::ReadOnly;
    case 10: // SQLITE_IOERR
    case 13: // SQLITE_FULL
        return ErrorClass::DiskFull;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return ErrorClass::Damaged;
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return ErrorClass::Busy;
    case 14: // SQLITE_CANTOPEN
        return ErrorClass::CannotReach;
    case 19: // SQLITE_CONSTRAINT
        return ErrorClass::Constraint;
    case 20: // SQLITE_MISMATCH
        return ErrorClass::Conversion;
    default:
        return ErrorClass::General;
    }
}

// SQLite reports a missing table or column as a plain statement error.
ErrorClass classOf(int number, const QString &message)
{
    const ErrorClass errorClass = classOf(number);
    if (errorClass == ErrorClass::Statement
        && (message.startsWith(QLatin1String("no such table"))
            || message.startsWith(QLatin1String("no such column")))) {
        return ErrorClass::MissingObject;
    }
    return errorClass;
}

} // namespace

EngineError::EngineError(int number, const QString &message)
    : EngineError(number, message, classOf(number, message))
{ }

EngineError::EngineError(int number, const QString &message, ErrorClass errorClass, const QString &database)
    : std::runtime_error(message.toStdString())
    , m_number(number)
    , m_class(errorClass)
    , m_database(database)
{ }

EngineError EngineError::worded(int number, const QString &sentence, ErrorClass errorClass, const QString &engineText,
                                const QString &database)
{
    EngineError error(number, sentence, errorClass, database);
    error.m_worded = true;
    error.m_engineText = engineText;
    return error;
}

EngineError EngineError::concerning(const QString &database) const
{
    EngineError error(*this);
    error.m_database = database;
    return error;
}

} // namespace hospitaldb

// A failure of the stand-in server: the engine's message and a number.
#pragma once

#include <QString>
#include <stdexcept>

namespace hospitaldb {

class EngineError : public std::runtime_error
{
public:
    // Numbers of the server's own failures; SQLite's result codes are used for the engine's.
    enum Number : int {
        CannotOpen = 14, // SQLITE_CANTOPEN
        ConversionFailed = 245,
        ProcedureNotFound = 2812,
        TooManyArguments = 8144,
        AmbiguousProcedure = 2813,
        NotAllowed = 3219,
        RowChanged = 3640,
        NoKeyForUpdate = 3641,
    };

    EngineError(int number, const QString &message);

    int number() const { return m_number; }
    QString message() const { return QString::fromStdString(what()); }

private:
    int m_number;
};

} // namespace hospitaldb

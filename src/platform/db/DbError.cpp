// A failure of a database call: the engine's message and a number, and for the failures a user can
// act on, a sentence saying which database and what to do.
#include "platform/db/DbError.h"

#include <QDir>

namespace db {

namespace {

// The sentence for a failure of this class concerning `database`, or empty where the engine's text
// is the message (the program's own faults, refused values, and the start-up failures, whose texts
// already say what to do).
QString sentence(DbError::Class errorClass, const QString &database)
{
    using Class = DbError::Class;
    const QString name = QDir::toNativeSeparators(database);
    switch (errorClass) {
    case Class::Damaged:
        return QStringLiteral("The hospital database %1 is damaged. Nothing more can be saved until it is repaired: "
                              "close the program on every workstation and ask the administrator to run "
                              "\"vintrel-db check\" on it and restore it from the last backup.")
            .arg(name);
    case Class::ReadOnly:
        return QStringLiteral("The hospital database %1 can be read but not changed (the file, its folder or the "
                              "server is read-only). Nothing was saved. Ask the administrator to give the program "
                              "write access to it, then try again.")
            .arg(name);
    case Class::DiskFull:
        return QStringLiteral("The disk holding the hospital database %1 is full or cannot be written. Nothing was "
                              "saved. Ask the administrator to free space on it, then try again.")
            .arg(name);
    case Class::MissingObject:
        return QStringLiteral("The hospital database %1 lacks a table or column this program needs: it was set up "
                              "for another version of the program. Ask the administrator to bring it up to this "
                              "version.")
            .arg(name);
    case Class::Busy:
        return QStringLiteral("Another workstation held the hospital database %1 longer than this one waited. "
                              "Nothing of this step was done and your entries are kept: try again (to save, press "
                              "Save again).")
            .arg(name);
    case Class::ConnectionLost:
        return QStringLiteral("The connection to %1 was lost: the database server could not be reached. Nothing of "
                              "the unfinished step was saved and your entries are kept: try again (to save, press "
                              "Save again), which connects afresh. If it keeps failing, ask the administrator "
                              "whether the database server is running.")
            .arg(name);
    default:
        return QString();
    }
}

QString shown(const hospitaldb::EngineError &error, const QString &database)
{
    const QString text = sentence(error.errorClass(), database.isEmpty() ? error.database() : database);
    return text.isEmpty() ? error.message() : text + QStringLiteral("\n\nDetail: ") + error.message();
}

} // namespace

DbError::DbError(int number, const QString &message, Class errorClass, const QString &database)
    : std::runtime_error(message.toStdString())
    , m_number(number)
    , m_detail(message)
    , m_class(errorClass)
    , m_database(database)
{ }

DbError::DbError(const hospitaldb::EngineError &error, const QString &database)
    : std::runtime_error(shown(error, database).toStdString())
    , m_number(error.number())
    , m_detail(error.message())
    , m_class(error.errorClass())
    , m_database(database.isEmpty() ? error.database() : database)
{ }

} // namespace db

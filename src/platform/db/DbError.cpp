// A failure of a database call: a number, the engine's own text, and a sentence for the user saying
// what happened and what to do.
#include "platform/db/DbError.h"

#include <QDir>

namespace db {

namespace {

// What the user is told of a failure of this class concerning `database` (a file or schema; may be
// empty), or named as `telling` says: what happened and what to do, never the engine's own words, which
// go to the program's error output instead.
QString sentence(DbError::Class errorClass, const QString &database, const DbError::Telling &telling = {})
{
    using Class = DbError::Class;
    // A name given in `telling` wins. Otherwise a database path is appended after "the hospital
    // database", written with the platform's native separators.
    QString name = telling.name;
    if (name.isEmpty()) {
        name = database.isEmpty() ? QStringLiteral("the hospital database")
                                  : QStringLiteral("the hospital database %1").arg(QDir::toNativeSeparators(database));
    }
    QString text;
    // Each case leaves %1 where the name goes, and the name is filled in once after the switch.
    // The cancelled-wait and lost-connection sentences return early and skip that step.
    switch (errorClass) {
    case Class::Damaged:
        text = QStringLiteral("%1 is damaged. Nothing more can be saved until it is repaired: close the program on "
                              "every workstation and ask the administrator to run \"vintrel-db check\" on it and "
                              "restore it from the last backup.");
        break;
    case Class::ReadOnly:
        text = QStringLiteral("%1 can be read but not changed (the file, its folder or the server is read-only). "
                              "Nothing was saved. Ask the administrator to give the program write access to it, then "
                              "try again.");
        break;
    case Class::DiskFull:
        text = QStringLiteral("The disk holding %1 is full or cannot be written. Nothing was saved. Ask the "
                              "administrator to free space on it, then try again.");
        break;
    case Class::MissingObject:
        text = QStringLiteral("%1 lacks a table or column this program needs: it was set up for another version of "
                              "the program. Nothing of this step was saved. Ask the administrator to bring it up to "
                              "this version.");
        break;
    case Class::Busy:
        // A wait the user cancelled returns a sentence that names no database.
        if (telling.waitCancelled) {
            return QStringLiteral("You cancelled the wait for another workstation to finish saving. Nothing of this "
                                  "step was done and your entries are kept: try again (to save, press Save again).");
        }
        text = QStringLiteral("Another workstation held %1 longer than this one waited. Nothing of this step was done "
                              "and your entries are kept: try again (to save, press Save again).");
        break;
    case Class::ConnectionLost:
        // The server (or its database) by the name the session gives it.
        return QStringLiteral("The connection to %1 was lost: the database server could not be reached. Nothing of "
                              "the unfinished step was saved and your entries are kept: try again (to save, press "
                              "Save again), which connects afresh. If it keeps failing, ask the administrator "
                              "whether the database server is running.")
            .arg(database.isEmpty() ? QStringLiteral("the hospital database") : QDir::toNativeSeparators(database));
    case Class::CannotReach:
        text = QStringLiteral("%1 cannot be reached. Check that the data folder or the database server is available, "
                              "then try again; if it keeps failing, ask the administrator.");
        break;
    case Class::AccessDenied:
        text = QStringLiteral("%1 refused this program access. Nothing was done. Ask the administrator to check the "
                              "program's rights on it.");
        break;
    case Class::MissingDatabase:
        text = QStringLiteral("%1 is missing. Ask the administrator to set it up (vintrel-db init) or to restore it "
                              "from the last backup.");
        break;
    case Class::Constraint:
        text = QStringLiteral("%1 refused the change: it would break one of the database's rules (a number used "
                              "twice, or a value that must be given). Nothing of this step was saved and your entries "
                              "are kept: check them and try again.");
        break;
    case Class::Conversion:
        text = QStringLiteral("%1 could not take a value of this step in the form it needs. Nothing of this step was "
                              "saved and your entries are kept: check them and try again.");
        break;
    case Class::Statement:
        text = QStringLiteral("%1 could not run a step of this program, a fault of the program. Nothing of this step "
                              "was saved. Tell the administrator; the program's error output names the fault.");
        break;
    case Class::General:
        text = QStringLiteral("%1 could not carry out this step. Nothing of it was saved and your entries are kept: "
                              "try again. If it keeps failing, tell the administrator; the program's error output "
                              "names the cause.");
        break;
    }
    text = text.arg(name);
    // Every name starts in lower case, so the first letter is raised: "the hospital database is
    // damaged…" becomes "The hospital database is damaged…".
    text[0] = text[0].toUpper();
    return text;
}

QString shown(const hospitaldb::EngineError &error, const QString &database, const DbError::Telling &telling = {})
{
    // A worded engine error already speaks to the user and is shown as it is. Otherwise the
    // sentence names the database passed in, or failing that the error's own.
    return error.isWorded() ? error.message()
                            : sentence(error.errorClass(), database.isEmpty() ? error.database() : database, telling);
}

} // namespace

// This constructor is for failures the program raises itself: what() and detail() both hold the
// same message.
DbError::DbError(int number, const QString &message, Class errorClass, const QString &database)
    : std::runtime_error(message.toStdString())
    , m_number(number)
    , m_detail(message)
    , m_class(errorClass)
    , m_database(database)
{ }

DbError::DbError(const hospitaldb::EngineError &error, const QString &database)
    : DbError(error, database, Telling())
{ }

// what() carries the user's sentence while m_detail keeps the engine's text for the error output.
// m_database uses the same fallback as shown(), so the sentence and database() name the same
// database.
DbError::DbError(const hospitaldb::EngineError &error, const QString &database, const Telling &telling)
    : std::runtime_error(shown(error, database, telling).toStdString())
    , m_number(error.number())
    , m_detail(error.engineText())
    , m_class(error.errorClass())
    , m_database(database.isEmpty() ? error.database() : database)
{ }

} // namespace db

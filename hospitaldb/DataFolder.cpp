// Creating and locating a data folder: one SQLite file per hospital database.
#include "DataFolder.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(hospitaldb);
}

namespace hospitaldb {

namespace {

// Deleter for the unique_ptr in runSchema, so the handle is closed on every path out, including
// the throw from fail.
struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};

[[noreturn]] void fail(const QString &file, const QString &what)
{
    throw std::runtime_error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), what).toStdString());
}

void runSchema(const QString &file, const QString &sql)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is owned before rc is checked because sqlite3_open_v2 can hand back a handle even
    // when opening fails, and that handle must still be closed.
    std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    if (rc != SQLITE_OK) {
        fail(file, raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("cannot open"));
    }
    // A fresh file is worthless if creation breaks off, so no syncing is needed while it is built.
    const QByteArray script = "PRAGMA synchronous=OFF; BEGIN; " + sql.toUtf8() + "\n; COMMIT;";
    char *error = nullptr;
    // sqlite3_exec runs the statements one after another; on failure the message it allocated is
    // copied, then freed with sqlite3_free before fail throws.
    if (sqlite3_exec(db.get(), script.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "schema failed");
        sqlite3_free(error);
        fail(file, message);
    }
}

} // namespace

const QStringList &databaseNames()
{
    // Built once on first call; createDataFolder walks it in this order, so NUCLEAR's file is made
    // first.
    static const QStringList names {QStringLiteral("NUCLEAR"),    QStringLiteral("PATIENT_DATA"),
                                    QStringLiteral("BILLING"),    QStringLiteral("BUILD_FILE"),
                                    QStringLiteral("STATION"),    QStringLiteral("PASSWORD"),
                                    QStringLiteral("LABORATORY"), QStringLiteral("RADIOLOGY"),
                                    QStringLiteral("CARDIO"),     QStringLiteral("INVENTORY")};
    return names;
}

QString databaseFile(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + QStringLiteral(".sqlite"));
}

QString schemaText(const QString &name)
{
    initSchemaResources();
    QFile file(QStringLiteral(":/hospitaldb/schema/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(file.fileName(), QStringLiteral("schema not found"));
    }
    return QString::fromUtf8(file.readAll());
}

void createDataFolder(const QString &folder)
{
    // Every file is checked before anything is made, so the cleanup below never removes a database
    // that was already there.
    for (const QString &name : databaseNames()) {
        const QString file = databaseFile(folder, name);
        if (QFileInfo::exists(file)) {
            fail(file, QStringLiteral("exists already"));
        }
    }
    makePrivateFolder(folder);
    QStringList created;
    try {
        for (const QString &name : databaseNames()) {
            const QString file = databaseFile(folder, name);
            const QString sql = schemaText(name);
            // Recorded before runSchema, so a file that failed half-built is also removed.
            created << file;
            runSchema(file, sql);
            makePrivateFile(file);
        }
    } catch (...) {
        for (const QString &file : std::as_const(created)) {
            QFile::remove(file);
            // A schema that broke off mid-transaction can leave SQLite's rollback journal beside
            // the file.
            QFile::remove(file + QStringLiteral("-journal"));
        }
        throw;
    }
}

QString defaultDataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("VINTREL_DATA");
    // An empty VINTREL_DATA counts as unset.
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("vintrel/hospital"));
}

QString defaultServerLocation()
{
    // Trimmed, so a value of only blanks falls back to the data folder.
    const QString server = qEnvironmentVariable("VINTREL_SERVER").trimmed();
    return server.isEmpty() ? defaultDataFolder() : server;
}

} // namespace hospitaldb

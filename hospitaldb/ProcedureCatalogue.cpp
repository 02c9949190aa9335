// Every stored procedure of the stand-in server, keyed by (database, name), and name resolution.
#include "hospitaldb/ProcedureCatalogue.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// This stays outside the namespace because Q_INIT_RESOURCE cannot be used inside one; it registers
// the compiled-in resource folder read by instance().
static void initProcedureResources()
{
    Q_INIT_RESOURCE(hospitaldb);
}

namespace hospitaldb {

ProcedureCatalogue &ProcedureCatalogue::instance()
{
    // The lambda runs once, under C++'s rules for static locals. If it throws, nothing is stored
    // and the next call tries again.
    static ProcedureCatalogue catalogue = [] {
        initProcedureResources();
        ProcedureCatalogue loaded;
        const QDir folder(QStringLiteral(":/hospitaldb/procedures"));
        const auto read = [&folder](const QString &entry) {
            QFile file(folder.filePath(entry));
            if (!file.open(QIODevice::ReadOnly)) {
                throw EngineError(EngineError::ProcedureNotFound, QStringLiteral("Cannot read %1.").arg(entry));
            }
            return QString::fromUtf8(file.readAll());
        };
        QStringList siblings;
        // Entries come sorted by name. Portable files are added in this pass and siblings after
        // it, since addSibling needs the portable procedure already in the catalogue.
        for (const QString &entry : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            if (isSiblingFile(entry)) {
                siblings << entry;
            } else {
                loaded.addFile(entry, read(entry));
            }
        }
        for (const QString &entry : std::as_const(siblings)) {
            loaded.addSibling(entry, read(entry));
        }
        return loaded;
    }();
    return catalogue;
}

QString ProcedureCatalogue::key(const QString &database, const QString &name)
{
    // For example, ("nuclear", "GetWard") gives "NUCLEAR.getward"; this key makes add, find and
    // addSibling ignore case in both parts.
    return database.toUpper() + QLatin1Char('.') + name.toLower();
}

void ProcedureCatalogue::add(const Procedure &procedure)
{
    const QString k = key(procedure.database, procedure.name);
    // A duplicate throws before anything changes, so the catalogue keeps the first procedure of
    // that name.
    if (m_procedures.contains(k)) {
        throw EngineError(EngineError::AmbiguousProcedure,
                          QStringLiteral("There is already a procedure named '%1'.").arg(procedure.qualifiedName()));
    }
    // finish() runs on a copy, so the caller's Procedure stays as it was passed.
    Procedure finished = procedure;
    finished.finish();
    // Inserting may rehash and move the stored procedures that the cached pointers point at.
    m_resolved.clear();
    m_procedures.insert(k, finished);
}

bool ProcedureCatalogue::isSiblingFile(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".postgres.sql"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".sqlite.sql"), Qt::CaseInsensitive);
}

void ProcedureCatalogue::addSibling(const QString &fileName, const QString &text)
{
    const bool postgres = fileName.endsWith(QLatin1String(".postgres.sql"), Qt::CaseInsensitive);
    // The 13 or 11 characters are ".postgres.sql" or ".sqlite.sql". For example,
    // "GetWard.postgres.sql" becomes "GetWard.sql", so the default name matches the portable
    // file's. Only the sibling's body is kept; its header must name the same database and
    // procedure.
    const QString portableName = fileName.left(fileName.size() - (postgres ? 13 : 11)) + QStringLiteral(".sql");
    const Procedure sibling = Procedure::parse(portableName, text);
    const auto found = m_procedures.find(key(sibling.database, sibling.name));
    if (found == m_procedures.end()) {
        throw EngineError(EngineError::ProcedureNotFound,
                          QStringLiteral("Procedure file %1 has no portable procedure %2 beside it.")
                              .arg(fileName, sibling.qualifiedName()));
    }
    (postgres ? found->postgresBody : found->sqliteBody) = sibling.body;
    // finish() runs again so the new text is split into statements and its write flags and
    // bindings are recomputed.
    found->finish();
    m_resolved.clear();
}

void ProcedureCatalogue::addFile(const QString &fileName, const QString &text)
{
    add(Procedure::parse(fileName, text));
}

const Procedure *ProcedureCatalogue::find(const QString &database, const QString &name) const
{
    const auto found = m_procedures.constFind(key(database, name));
    // The pointer aims into m_procedures and stays valid only until the next add.
    return found == m_procedures.constEnd() ? nullptr : &found.value();
}

const Procedure &ProcedureCatalogue::resolve(const QString &calledName) const
{
    // The cache is keyed by the text exactly as called, untrimmed, so " GetWard" and "GetWard" are
    // separate entries. A failed resolution throws and caches nothing.
    if (const auto known = m_resolved.constFind(calledName); known != m_resolved.constEnd()) {
        return *known.value();
    }
    constexpr int KeptNames = 1000;
    // When the cache is full it is emptied all at once rather than losing one entry; the names are
    // then resolved afresh.
    if (m_resolved.size() >= KeptNames) {
        m_resolved.clear();
    }
    const Procedure &found = resolveAnew(calledName);
    m_resolved.insert(calledName, &found);
    return found;
}

const Procedure &ProcedureCatalogue::resolveAnew(const QString &calledName) const
{
    // "NUCLEAR.dbo.GetWard" and "NUCLEAR..GetWard" both give database NUCLEAR and name GetWard;
    // the middle part is ignored. A two-part "DB.name" does not match and is searched whole as a
    // bare name.
    static const QRegularExpression prefixed(QStringLiteral("^\\s*(\\w+)\\.(?:\\w*)\\.(\\w+)\\s*$"));
    const QString called = calledName.trimmed();
    const auto notFound = [&called]() {
        return EngineError(EngineError::ProcedureNotFound,
                           QStringLiteral("Could not find stored procedure '%1'.").arg(called));
    };
    const QRegularExpressionMatch match = prefixed.match(called);
    if (match.hasMatch()) {
        if (const Procedure *procedure = find(match.captured(1), match.captured(2))) {
            return *procedure;
        }
        throw notFound();
    }
    // A bare name is looked up in the first database of databaseNames() first; if found there,
    // copies of the same name elsewhere cause no ambiguity.
    const QString &home = databaseNames().first();
    if (const Procedure *procedure = find(home, called)) {
        return *procedure;
    }
    const Procedure *only = nullptr;
    for (const QString &database : databaseNames().mid(1)) {
        if (const Procedure *procedure = find(database, called)) {
            // A second match in the other databases fails the call, naming both databases, rather
            // than picking one.
            if (only) {
                throw EngineError(EngineError::AmbiguousProcedure,
                                  QStringLiteral("Stored procedure '%1' exists in %2 and %3; name the database.")
                                      .arg(called, only->database, procedure->database));
            }
            only = procedure;
        }
    }
    if (!only) {
        throw notFound();
    }
    return *only;
}

} // namespace hospitaldb

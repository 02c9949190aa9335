// One stored procedure of the stand-in server: reading its file's header and body.
#include "hospitaldb/Procedure.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/SqlText.h"
#include "hospitaldb/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace hospitaldb {

namespace {

// Every header or shared-part problem in a procedure file ends here, as one SQLITE_ERROR
// EngineError naming the file, so the message says which file to change.
[[noreturn]] void badHeader(const QString &fileName, const QString &what)
{
    throw EngineError(SQLITE_ERROR, QStringLiteral("Procedure file %1: %2").arg(fileName, what));
}

// "Name TYPE, Name2" → names with their types.
QList<ProcedureParameter> readTypedNames(const QString &fileName, const QString &list)
{
    QList<ProcedureParameter> names;
    // "(none)", in any case, is how a header says "no parameters", because the "-- Parameters:"
    // line itself must be present (see parse).
    if (list.trimmed().compare(QLatin1String("(none)"), Qt::CaseInsensitive) == 0) {
        return names;
    }
    // Only truly empty items, as in ",,", are skipped. For example, "@PatientID INT, Ward" gives
    // PatientID with INT's column type and Ward with Unknown.
    for (const QString &item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // simplified() collapses runs of blanks, so splitting on one space yields the words. An
        // item of blanks alone gives [""] and three words such as "Ward INT NOT" are rejected.
        const QStringList words = item.simplified().split(QLatin1Char(' '));
        if (words.first().isEmpty() || words.size() > 2) {
            badHeader(fileName, QStringLiteral("cannot read \"%1\"").arg(item.trimmed()));
        }
        ProcedureParameter parameter;
        parameter.name = words.first();
        // One leading '@' or ':' is dropped, so "@Ward", ":Ward" and "Ward" all name the parameter
        // Ward.
        if (parameter.name.startsWith(QLatin1Char('@')) || parameter.name.startsWith(QLatin1Char(':'))) {
            parameter.name.remove(0, 1);
        }
        if (words.size() == 2) {
            parameter.type = columnTypeFromDeclaration(words[1]);
        }
        names.append(parameter);
    }
    return names;
}

const QRegularExpression &sharedLine()
{
    // The pattern captures the part's name, then an optional key and the rest of the line as that
    // key's text. It is case-insensitive and built once for all calls.
    static const QRegularExpression line(QStringLiteral("^--\\s*Shared\\s*:\\s*(\\w+)(?:\\s+(\\w+)\\s*=\\s*(.*))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return line;
}

// A body's "-- Shared: Name [Key = text]" lines, each replaced by procedures/shared/Name.sql with its
// {{Key}} written as the text: the one home of statements several procedures run, since a procedure
// cannot call another. The text is the procedure file's own, never a caller's.
QString expandShared(const QString &fileName, const QString &body)
{
    // The body is handled line by line, so a shared line is replaced where it stands and every
    // other line keeps its place.
    QStringList lines = body.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const QRegularExpressionMatch match = sharedLine().match(line.trimmed());
        if (!match.hasMatch()) {
            continue;
        }
        // The captured name is word characters only, so it names a file directly inside the
        // resource folder procedures/shared.
        QFile file(QStringLiteral(":/hospitaldb/procedures/shared/%1.sql").arg(match.captured(1)));
        if (!file.open(QIODevice::ReadOnly)) {
            badHeader(fileName, QStringLiteral("there is no shared part %1").arg(match.captured(1)));
        }
        QString part = QString::fromUtf8(file.readAll()).trimmed();
        // A shared line carries at most one key, and replace() writes its text at every {{Key}} in
        // the part.
        if (!match.captured(2).isEmpty()) {
            part.replace(QStringLiteral("{{%1}}").arg(match.captured(2)), match.captured(3).trimmed());
        }
        // Any "{{" left over fails the file. For example, a part using {{Ward}} and {{Day}} called
        // with only "Ward = 3" fails, as does a text that itself contains "{{".
        if (part.contains(QLatin1String("{{"))) {
            badHeader(fileName,
                      QStringLiteral("the shared part %1 needs a value it was not given").arg(match.captured(1)));
        }
        // The line becomes the part's whole text, which may span several lines; the join below
        // keeps them.
        line = part;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The header is the leading run of comment and blank lines. Comment lines that are not a known key
// are free text and are skipped. For a single-valued key, the last line of that key wins.
Procedure Procedure::parse(const QString &fileName, const QString &text)
{
    static const QRegularExpression headerLine(QStringLiteral("^--\\s*(Procedure|Database|Parameters|Updates|Columns)"
                                                              "\\s*:\\s*(.*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    Procedure procedure;
    // This is the default name, e.g. "GetWard.sql" gives "GetWard". A "-- Procedure:" line
    // replaces it.
    procedure.name = QFileInfo(fileName).completeBaseName();
    bool hasParameters = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // bodyStart stops at the first code line or shared line. A file of comments alone leaves it at
    // lines.size(), and the empty-body check below then fails.
    int bodyStart = 0;
    for (; bodyStart < lines.size(); ++bodyStart) {
        const QString line = lines[bodyStart].trimmed();
        if (!line.startsWith(QLatin1String("--"))) {
            if (line.isEmpty()) {
                continue;
            }
            break;
        }
        // This is checked before the header pattern, so a leading "-- Shared:" line starts the
        // body instead of being skipped as a free comment.
        if (sharedLine().match(line).hasMatch()) {
            break; // the body starts with a shared part
        }
        const QRegularExpressionMatch match = headerLine.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        const QString key = match.captured(1).toLower();
        const QString value = match.captured(2).trimmed();
        if (key == QLatin1String("procedure")) {
            procedure.name = value;
        } else if (key == QLatin1String("database")) {
            // The name is upper-cased before the exact compare with databaseNames() below.
            procedure.database = value.toUpper();
        } else if (key == QLatin1String("parameters")) {
            procedure.parameters = readTypedNames(fileName, value);
            // Both "(none)" and a missing line give an empty list; only this flag tells them
            // apart.
            hasParameters = true;
        } else if (key == QLatin1String("updates")) {
            // "STATION.tbNurseLogBook key LogID, Other"
            static const QRegularExpression updates(QStringLiteral("^(\\w+)\\.(\\w+)\\s+key\\s+(.+)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            // For example, "STATION.tbNurseLogBook key LogID, Other" gives database STATION, table
            // tbNurseLogBook and key [LogID, Other]. Types written in the key list are read but
            // not kept.
            const QRegularExpressionMatch target = updates.match(value);
            if (!target.hasMatch()) {
                badHeader(fileName, QStringLiteral("\"Updates:\" needs DATABASE.table key Column[, Column]"));
            }
            procedure.updates.database = target.captured(1).toUpper();
            procedure.updates.table = target.captured(2);
            // The key columns are appended, so a second "Updates:" line adds columns to the key
            // rather than replacing it.
            for (const ProcedureParameter &column : readTypedNames(fileName, target.captured(3))) {
                procedure.updates.key << column.name;
            }
        } else if (key == QLatin1String("columns")) {
            for (const ProcedureParameter &column : readTypedNames(fileName, value)) {
                // Result-column names are lower-cased as map keys, so lookups of these types can
                // ignore case.
                procedure.columnTypes.insert(column.name.toLower(), column.type);
            }
        }
    }
    if (!databaseNames().contains(procedure.database)) {
        badHeader(fileName, QStringLiteral("\"-- Database:\" must name one of %1").arg(databaseNames().join(u", ")));
    }
    if (!hasParameters) {
        badHeader(fileName, QStringLiteral("\"-- Parameters:\" is missing (write \"(none)\" for none)"));
    }
    // Shared parts are expanded only after the header has been read, so a part's text can never
    // supply header lines.
    procedure.body = expandShared(fileName, lines.mid(bodyStart).join(QLatin1Char('\n')));
    if (procedure.body.trimmed().isEmpty()) {
        badHeader(fileName, QStringLiteral("the body is empty"));
    }
    return procedure;
}

// The database is upper-cased as parse() does, so a native procedure's key and qualifiedName match
// those of file procedures. Because a function is set, finish() counts it as writing shared
// tables.
Procedure Procedure::native(const QString &database, const QString &name, const QList<ProcedureParameter> &parameters,
                            const Native &function)
{
    Procedure procedure;
    procedure.database = database.toUpper();
    procedure.name = name;
    procedure.parameters = parameters;
    procedure.function = function;
    return procedure;
}

const QString &Procedure::bodyFor(EngineKind engine) const
{
    // A missing sibling falls back to the portable text. For example, a procedure with only a
    // PostgreSQL sibling runs body on SQLite.
    const QString &sibling = engine == EngineKind::Postgres ? postgresBody : sqliteBody;
    return sibling.isEmpty() ? body : sibling;
}

const QStringList &Procedure::statementsFor(EngineKind engine) const
{
    // The per-engine arrays are indexed by the enum's value and filled by finish(). Before that
    // call, the statements are empty and both write flags keep their default of true.
    return m_statements[int(engine)];
}

bool Procedure::writesOn(EngineKind engine) const
{
    return m_writes[int(engine)];
}

bool Procedure::writesSharedOn(EngineKind engine) const
{
    return m_writesShared[int(engine)];
}

const QString &Procedure::deleteCheckFor(EngineKind engine) const
{
    return m_deleteCheck[int(engine)];
}

// This must run again whenever a body changes, as addSibling does. It recomputes both engines from
// bodyFor(), so a sibling's text replaces the portable one's results.
void Procedure::finish()
{
    for (const EngineKind engine : {EngineKind::Sqlite, EngineKind::Postgres}) {
        const int e = int(engine);
        m_statements[e] = splitSqlStatements(bodyFor(engine));
        m_writes[e] = bool(function);
        m_writesShared[e] = bool(function);
        for (const QString &statement : std::as_const(m_statements[e])) {
            if (sqlWrites(statement)) {
                m_writes[e] = true;
                // Once one writing statement targets something other than a work table, the
                // procedure writes shared tables on that engine.
                m_writesShared[e] = m_writesShared[e] || !ServerSession::isWorkTable(sqlWriteTarget(statement));
            }
        }
        // The delete check is used only for a file procedure of exactly one statement; a native
        // one or one of several statements gets an empty check.
        m_deleteCheck[e]
            = !function && m_statements[e].size() == 1 ? sqlDeleteCheck(m_statements[e].front()) : QString();
        // One empty slot per statement discards any positions worked out for an earlier text,
        // which would otherwise bind the wrong arguments.
        m_bindings[e] = QList<std::optional<QList<int>>>(m_statements[e].size());
    }
}

int Procedure::parameterIndex(const QString &parameterName) const
{
    // A body names its parameters as the header spells them, nearly always: that is a plain compare.
    for (int i = 0; i < parameters.size(); ++i) {
        // An exact match is tried in a full pass first. With parameters "Ward" and "ward", each
        // exact spelling finds its own; any other spelling falls to the first case-insensitive
        // match.
        if (parameters[i].name == parameterName) {
            return i;
        }
    }
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.compare(parameterName, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QList<int> Procedure::bindingPositions(const Statement &statement) const
{
    QList<int> positions;
    // Statement parameters are numbered from 1, while positions index parameters from 0. For
    // example, a statement naming :Ward then :PatientID, in a procedure declaring (PatientID,
    // Ward), gives [1, 0].
    positions.reserve(statement.parameterCount());
    for (int index = 1; index <= statement.parameterCount(); ++index) {
        const QString parameterName = statement.parameterName(index);
        const int position = parameterIndex(parameterName);
        if (position < 0) {
            throw EngineError(EngineError::NotAllowed,
                              QStringLiteral("Procedure %1 uses '%2', which is not one of its parameters.")
                                  .arg(qualifiedName(), parameterName.isEmpty() ? QStringLiteral("?") : parameterName));
        }
        positions.append(position);
    }
    return positions;
}

const QList<int> &Procedure::bindingPositions(EngineKind engine, qsizetype index, const Statement &statement) const
{
    QList<std::optional<QList<int>>> &bindings = m_bindings[int(engine)];
    // Slots are added when an index lies beyond those finish() made; m_bindings is mutable so this
    // const method can fill it.
    if (bindings.size() <= index) {
        bindings.resize(index + 1);
    }
    std::optional<QList<int>> &known = bindings[index];
    // Positions are worked out from the first Statement seen for this engine and index; later
    // calls reuse them whatever statement they pass.
    if (!known) {
        known = bindingPositions(statement);
    }
    return *known;
}

} // namespace hospitaldb

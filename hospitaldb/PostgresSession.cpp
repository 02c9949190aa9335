// A session on a PostgreSQL server: connecting, statements with text parameters, results in the
// stand-in's storage forms, failures mapped to the stand-in's error classes.
#include "hospitaldb/PostgresSession.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"
#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/ServerClock.h"
#include "hospitaldb/SqlText.h"
#include "hospitaldb/StorageForm.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <poll.h>
#include <utility>

namespace hospitaldb {

namespace {

// Type numbers of PostgreSQL's built-in types (pg_type.oid).
enum TypeOid : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    NumericOid = 1700,
};

struct ResultDeleter
{
    void operator()(PGresult *result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

ErrorClass classOfState(const QString &state)
{
    if (state.startsWith(QLatin1String("23"))) {
        return ErrorClass::Constraint;
    }
    if (state.startsWith(QLatin1String("22"))) {
        return ErrorClass::Conversion;
    }
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001")
        || state == QLatin1String("57014")) {
        return ErrorClass::Busy;
    }
    if (state.startsWith(QLatin1String("28")) || state == QLatin1String("42501")) {
        return ErrorClass::AccessDenied;
    }
    if (state == QLatin1String("3D000") || state == QLatin1String("3F000")) {
        return ErrorClass::MissingDatabase;
    }
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))) {
        return ErrorClass::ConnectionLost;
    }
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002")) {
        return ErrorClass::Damaged;
    }
    if (state == QLatin1String("25006")) {
        return ErrorClass::ReadOnly;
    }
    if (state == QLatin1String("53100") || state == QLatin1String("58030")) {
        return ErrorClass::DiskFull;
    }
    if (state == QLatin1String("42P01") || state == QLatin1String("42703")) {
        return ErrorClass::MissingObject;
    }
    if (state.startsWith(QLatin1String("42")) || state.startsWith(QLatin1String("0A"))) {
        return ErrorClass::Statement;
    }
    return ErrorClass::General;
}

QString nulRefused()
{
    return QStringLiteral("A text holds a NUL character (code 0), which the database server cannot store. Nothing "
                          "of this step was saved: remove the character and try again.");
}

// Whether a statement is an INSERT, UPDATE or DELETE without RETURNING: one that answers no rows.
bool answersNoRows(const QString &sql)
{
    bool first = true;
    bool writes = false;
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.kind != SqlToken::Word) {
            continue;
        }
        if (first) {
            writes = token.isWord("INSERT") || token.isWord("UPDATE") || token.isWord("DELETE");
            first = false;
        } else if (token.isWord("RETURNING")) {
            return false;
        }
    }
    return writes;
}

// For a read for update of a whole table (SELECT … FROM table FOR UPDATE, no WHERE: a counter row), the
// table's name as the statement writes it; empty for any other statement.
QByteArray wholeTableLockedForUpdate(const QString &sql)
{
    QList<SqlToken> words;
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.kind != SqlToken::Space) {
            words.append(token);
        }
    }
    const qsizetype count = words.size();
    if (count < 6 || !words[0].isWord("SELECT") || !words[count - 2].isWord("FOR")
        || !words[count - 1].isWord("UPDATE")) {
        return {};
    }
    qsizetype from = -1;
    int depth = 0;
    for (qsizetype i = 1; i < count - 2; ++i) {
        depth += words[i].isSymbol('(') ? 1 : words[i].isSymbol(')') ? -1 : 0;
        if (depth == 0 && words[i].isWord("FROM")) {
            from = i;
            break;
        }
    }
    // The table: a name, or names joined by dots; anything else (an alias, a WHERE) is not a whole table.
    QString table;
    for (qsizetype i = from + 1; from > 0 && i < count - 2; ++i) {
        const bool name = words[i].kind == SqlToken::Word || words[i].kind == SqlToken::QuotedName;
        if ((i - from) % 2 == 1 ? !name : !words[i].isSymbol('.')) {
            return {};
        }
        table += words[i].text;
    }
    if (from < 0 || (count - 2 - from) % 2 != 0) {
        return {};
    }
    return table.toUtf8();
}

// A failed connection attempt as an error that says what to do; what libpq said is kept apart for the
// program's error output.
EngineError connectFailure(const QString &connectionString, const QString &libpqMessage)
{
    const QString server = withoutPassword(connectionString);
    const QString detail = libpqMessage.trimmed();
    if (detail.contains(QLatin1String("certificate"), Qt::CaseInsensitive)) {
        return EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The database server's certificate was refused (%1): this workstation could not "
                           "confirm that the server is the hospital's. Ask the administrator to check the server's "
                           "certificate and the root certificate VINTREL_SERVER names (sslrootcert).")
                .arg(server),
            ErrorClass::AccessDenied, detail);
    }
    if (detail.contains(QLatin1String("password authentication failed"))
        || detail.contains(QLatin1String("no password supplied"))
        || (detail.contains(QLatin1String("role")) && detail.contains(QLatin1String("does not exist")))
        || detail.contains(QLatin1String("pg_hba.conf")) || detail.contains(QLatin1String("permission denied"))) {
        return EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The database server refused the sign-in of the program's role (%1). Check the "
                           "role named in VINTREL_SERVER and its password in PGPASSWORD or the password "
                           "file (~/.pgpass, PGPASSFILE).")
                .arg(server),
            ErrorClass::AccessDenied, detail);
    }
    if (detail.contains(QLatin1String("database")) && detail.contains(QLatin1String("does not exist"))) {
        return EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The database named in VINTREL_SERVER does not exist on the server (%1). Ask the "
                           "server's administrator to create it, owned by the program's role, then run "
                           "vintrel-db init with that connection string.")
                .arg(server),
            ErrorClass::MissingDatabase, detail);
    }
    return EngineError::worded(EngineError::ServerFailure,
                               QStringLiteral("The database server cannot be reached (%1). Check that it is running "
                                              "and that VINTREL_SERVER names its host and port.")
                                   .arg(server),
                               ErrorClass::CannotReach, detail);
}

} // namespace

QByteArray numberedParameters(const QString &sql, QStringList &names)
{
    QList<SqlToken> tokens = tokenizeSql(sql);
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol('?')) {
            names << QString();
            tokens[i].text = QLatin1Char('$') + QString::number(names.size());
            continue;
        }
        const bool named = tokens[i].isSymbol(':') && i + 1 < tokens.size() && tokens[i + 1].kind == SqlToken::Word
            && !(i > 0 && tokens[i - 1].isSymbol(':')) && !tokens[i + 1].text[0].isDigit();
        if (!named) {
            continue;
        }
        const QString name = tokens[i + 1].text;
        qsizetype position = -1;
        for (qsizetype k = 0; k < names.size(); ++k) {
            if (!names[k].isEmpty() && names[k].compare(name, Qt::CaseInsensitive) == 0) {
                position = k;
            }
        }
        if (position < 0) {
            names << name;
            position = names.size() - 1;
        }
        tokens[i].text = QLatin1Char('$') + QString::number(position + 1);
        tokens.removeAt(i + 1);
    }
    return joinSql(tokens).toUtf8();
}

namespace {

QVariant storedValue(const PGresult *result, int row, int column)
{
    if (PQgetisnull(result, row, column)) {
        return QVariant();
    }
    const char *text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
    case BoolOid:
        return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        return QVariant(QByteArray::fromRawData(text, length).toLongLong());
    case Float4Oid:
    case Float8Oid:
        return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case NumericOid: {
        // Whole numbers read as integers (a SUM of millionths), others as reals, as on SQLite.
        const QByteArray number(text, length);
        bool whole = false;
        const qlonglong integer = number.toLongLong(&whole);
        if (whole) {
            return QVariant(integer);
        }
        if (number.contains('.') && !number.contains('e') && !number.contains('E')) {
            const QByteArray integral = number.left(number.indexOf('.'));
            const QByteArray fraction = number.mid(number.indexOf('.') + 1);
            if (fraction.count('0') == fraction.size()) {
                return QVariant(integral.toLongLong());
            }
        }
        return QVariant(number.toDouble());
    }
    case ByteaOid: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(data);
    }
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

ColumnType columnTypeOfTypeName(const QString &schema, const QString &type)
{
    if (schema == QLatin1String("vintrel")) {
        if (type == QLatin1String("amount")) {
            return ColumnType::Money;
        }
        if (type == QLatin1String("datetime")) {
            return ColumnType::DateTime;
        }
        if (type == QLatin1String("flag")) {
            return ColumnType::Bit;
        }
    }
    if (type == QLatin1String("int2") || type == QLatin1String("int4") || type == QLatin1String("int8")) {
        return ColumnType::Integer;
    }
    if (type == QLatin1String("text") || type == QLatin1String("varchar") || type == QLatin1String("bpchar")) {
        return ColumnType::Text;
    }
    if (type == QLatin1String("numeric")) {
        return ColumnType::Money;
    }
    if (type == QLatin1String("bool")) {
        return ColumnType::Bit;
    }
    if (type.startsWith(QLatin1String("timestamp")) || type == QLatin1String("date")) {
        return ColumnType::DateTime;
    }
    return ColumnType::Unknown;
}

// The type a server takes a parameter as, for a type a procedure header declares (0: inferred).
Oid parameterType(ColumnType declared)
{
    switch (declared) {
    case ColumnType::Integer:
    case ColumnType::Money:
    case ColumnType::Bit:
        return Int8Oid;
    case ColumnType::Text:
    case ColumnType::DateTime:
        return TextOid;
    case ColumnType::Unknown:
        break;
    }
    return 0;
}

class PostgresStatement : public Statement
{
public:
    PostgresStatement(PostgresSession &session, std::shared_ptr<const PostgresSession::StatementText> text)
        : m_session(session)
        , m_text(std::move(text))
        , m_values(m_text->names.size())
        , m_types(m_text->names.size(), 0)
    { }

    QString text() const override { return m_text->text; }
    bool isReadOnly() const override { return m_text->readOnly; }
    bool isTransactionControl() const override { return m_text->transactionControl; }
    int parameterCount() const override { return int(m_text->names.size()); }
    QString parameterName(int index) const override { return m_text->names.value(index - 1); }

    void bind(int index, const QVariant &stored, ColumnType declared) override
    {
        m_types[index - 1] = parameterType(declared);
        std::optional<QByteArray> &value = m_values[index - 1];
        switch (stored.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            value.reset();
            break;
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Bool:
            value = QByteArray::number(stored.toLongLong());
            break;
        case QMetaType::Double:
            value = QByteArray::number(stored.toDouble(), 'g', 17);
            break;
        default:
            if (stored.isNull()) {
                value.reset();
            } else {
                const QString text = stored.toString();
                // The server takes text as C strings: a NUL would silently cut the value short.
                if (text.contains(QChar(u'\0'))) {
                    throw EngineError::worded(EngineError::ConversionFailed, nulRefused(), ErrorClass::Conversion);
                }
                value = text.toUtf8();
            }
            break;
        }
    }

    void fetchRowByRow() override { m_rowByRow = true; }

    bool step() override
    {
        if (m_rowByRow) {
            return stepRowByRow();
        }
        if (m_sentChanged) {
            return false;
        }
        if (!m_result) {
            m_sentChanged = m_session.sendWithoutWaiting(*m_text, m_values, m_types);
            if (m_sentChanged) {
                m_columns.clear();
                return false;
            }
            m_result.reset(m_session.execute(*m_text, m_values, m_types));
            m_row = -1;
            readColumns(m_result.get());
        }
        ++m_row;
        return m_row < PQntuples(m_result.get());
    }

    void reset() override
    {
        if (m_sent) {
            m_session.discardRows();
            m_sent = false;
        }
        m_rowByRow = false;
        m_ran = false;
        m_result.reset();
        m_sentChanged.reset();
        m_row = -1;
    }

    int columnCount() const override { return int(m_columns.size()); }
    QString columnName(int column) const override { return m_columns[column].name; }
    ColumnType columnType(int column) const override { return m_columns[column].type; }
    QVariant stored(int column) const override { return storedValue(m_result.get(), m_row, column); }
    QString columnDatabase(int column) const override { return m_columns[column].database; }
    QString columnTable(int column) const override { return m_columns[column].table; }
    QString columnOrigin(int column) const override { return m_columns[column].origin; }
    qint64 changedRows() const override
    {
        if (m_sentChanged) {
            // Sent without waiting: its answer is read now.
            if (*m_sentChanged < 0) {
                m_session.readSent();
            }
            return *m_sentChanged;
        }
        return m_changed;
    }

private:
    struct ColumnInfo
    {
        QString name;
        ColumnType type = ColumnType::Unknown;
        QString database;
        QString table;
        QString origin;
    };

    // Each row a result of its own as the server sends it. The columns come from the prepared
    // statement's description, read first: their tables are looked up while the session is free.
    bool stepRowByRow()
    {
        if (!m_ran) {
            m_ran = true;
            QByteArray name;
            const Result described(m_session.describe(*m_text, m_types, &name));
            readColumns(described.get());
            m_session.sendRowByRow(name, m_values);
            m_sent = true;
        }
        m_result.reset();
        m_row = -1;
        if (!m_sent) {
            return false;
        }
        try {
            m_result.reset(m_session.nextRow(&m_changed));
        } catch (...) {
            m_sent = false;
            throw;
        }
        if (!m_result) {
            m_sent = false;
            return false;
        }
        m_row = 0;
        return true;
    }

    void readColumns(PGresult *result)
    {
        m_changed = QByteArray(PQcmdTuples(result)).toLongLong();
        m_columns.clear();
        for (int column = 0; column < PQnfields(result); ++column) {
            ColumnInfo info;
            // PostgreSQL reports unquoted names in lower case: give them the spelling the statement or
            // the schema writes.
            const QString reported = QString::fromUtf8(PQfname(result, column));
            info.name = reported != reported.toLower() ? reported
                                                       : m_text->spellings.value(reported, knownSpelling(reported));
            if (const PostgresSession::Table *table = m_session.tableInfo(PQftable(result, column))) {
                const auto found = table->columns.constFind(PQftablecol(result, column));
                if (found != table->columns.constEnd()) {
                    info.database = table->database;
                    info.table = table->name;
                    info.origin = found->name;
                    info.type = found->type;
                }
            }
            const Oid type = PQftype(result, column);
            if (info.table.isEmpty() && (type == Int8Oid || type == TextOid)) {
                info.type = declaredTypeOfName(info.name.toLower());
            }
            m_columns.append(info);
        }
    }

    PostgresSession &m_session;
    std::shared_ptr<const PostgresSession::StatementText> m_text;
    QList<std::optional<QByteArray>> m_values;
    QList<Oid> m_types;
    Result m_result;
    int m_row = -1;
    // Rows are fetched one at a time: the run began, and its answer is not read to the end.
    bool m_rowByRow = false;
    bool m_ran = false;
    bool m_sent = false;
    qint64 m_changed = 0;
    // Where the changed-row count of a statement sent without waiting will be.
    std::shared_ptr<qint64> m_sentChanged;
    QList<ColumnInfo> m_columns;
};

} // namespace

QString withoutPassword(const QString &connectionString)
{
    QString text = connectionString;
    static const QRegularExpression keyword(QStringLiteral("password\\s*=\\s*('([^'\\\\]|\\\\.)*'|\\S*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression uri(QStringLiteral("(://[^:/@]*):[^@/]*@"));
    text.replace(keyword, QStringLiteral("password=…"));
    text.replace(uri, QStringLiteral("\\1@"));
    return text;
}

PostgresSession::PostgresSession(const QString &connectionString, bool checkSchemas)
    : m_connectionString(connectionString)
{
    if (withoutPassword(connectionString) != connectionString) {
        throw EngineError::worded(EngineError::ServerFailure,
                                  QStringLiteral("The connection string holds a password. Keep the program role's "
                                                 "password out of settings and command lines: put it in the password "
                                                 "file (~/.pgpass, or the file PGPASSFILE names) or in PGPASSWORD."),
                                  ErrorClass::AccessDenied);
    }
    const QByteArray conninfo = connectionString.toUtf8();
    const char *keywords[] = {"connect_timeout", "application_name", "client_encoding", "dbname", nullptr};
    const char *values[] = {"10", "vintrel", "UTF8", conninfo.constData(), nullptr};
    m_conn = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const EngineError error = connectFailure(connectionString, QString::fromUtf8(PQerrorMessage(m_conn)));
        PQfinish(m_conn);
        throw error;
    }
    try {
        setUp();
        if (!checkSchemas) {
            return;
        }
        QStringList missing;
        for (const QString &database : databaseNames()) {
            missing << schemaOf(database);
        }
        missing << QStringLiteral("vintrel");
        auto present = prepare(QStringLiteral("SELECT nspname FROM pg_namespace"));
        while (present->step()) {
            missing.removeAll(present->stored(0).toString());
        }
        present->reset();
        if (!missing.isEmpty()) {
            throw EngineError::worded(
                EngineError::ServerFailure,
                QStringLiteral("The database named in VINTREL_SERVER (%1) lacks the hospital's schema %2. "
                               "Run vintrel-db init with that connection string to create it.")
                    .arg(withoutPassword(connectionString), missing.join(QLatin1String(", "))),
                ErrorClass::MissingDatabase, QString(), missing.first());
        }
        run(postgresDdl(workTableSchema()));
        m_hasWorkTables = true;
    } catch (...) {
        PQfinish(m_conn);
        throw;
    }
}

PostgresSession::~PostgresSession()
{
    PQfinish(m_conn);
}

void PostgresSession::setUp()
{
    // The clock and lock settings follow with the next command.
    m_clockGeneration = -1;
    run(QStringLiteral("SET search_path = nuclear, vintrel; SET DateStyle = 'ISO, MDY'; "
                       "SET client_min_messages = warning; SET lock_timeout = '%1ms'")
            .arg(LockWaitMs));
    if (m_hasWorkTables) {
        run(postgresDdl(workTableSchema()));
    }
    if (m_readOnly) {
        run(QStringLiteral("SET default_transaction_read_only = on"));
    }
}

void PostgresSession::reconnect()
{
    struct Connecting
    {
        bool &flag;
        explicit Connecting(bool &f)
            : flag(f)
        {
            flag = true;
        }
        ~Connecting() { flag = false; }
    } connecting(m_connecting);
    // Nothing prepared, held back or looked up on the old connection exists on the new one.
    for (CachedText &cached : m_texts) {
        cached.prepared.clear();
    }
    m_unused.clear();
    m_releases.clear();
    m_tables.clear();
    m_inTransaction = false;
    m_transactionFresh = false;
    m_sent.clear();
    m_sending = false;
    m_transactionFailed = false;
    m_sendsWithoutWaiting = false;
    m_lockedTables.clear();
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString detail = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        const EngineError refused = connectFailure(m_connectionString, detail);
        if (refused.errorClass() == ErrorClass::CannotReach) {
            throw EngineError(EngineError::ServerFailure, detail, ErrorClass::ConnectionLost);
        }
        throw refused;
    }
    setUp();
}

void PostgresSession::noteTransaction()
{
    if (PQstatus(m_conn) != CONNECTION_OK) {
        return;
    }
    switch (PQtransactionStatus(m_conn)) {
    case PQTRANS_IDLE:
        m_inTransaction = false;
        m_transactionFresh = false;
        m_sendsWithoutWaiting = false;
        m_lockedTables.clear();
        break;
    case PQTRANS_INTRANS:
    case PQTRANS_INERROR:
        m_inTransaction = true;
        break;
    default:
        break;
    }
}

void PostgresSession::readPendingInput()
{
    // A server that closed the connection (a restart) left its last message and the connection's end
    // to be read: reading them marks the connection lost.
    pollfd socket {PQsocket(m_conn), POLLIN, 0};
    for (int reads = 0; reads < 4 && poll(&socket, 1, 0) > 0 && PQconsumeInput(m_conn); ++reads) { }
}

void PostgresSession::ensureConnected()
{
    if (PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        readPendingInput();
    }
    if (PQstatus(m_conn) != CONNECTION_BAD) {
        noteTransaction();
        return;
    }
    if (m_inTransaction) {
        throw EngineError(EngineError::ServerFailure,
                          QStringLiteral("The connection was lost inside a transaction, which the server rolled back."),
                          ErrorClass::ConnectionLost);
    }
    reconnect();
}

template<class R, class F> auto PostgresSession::reconnecting(R &&rerunnable, F &&command)
{
    ensureConnected();
    const bool atStart = m_transactionFresh;
    const bool outside = !m_inTransaction;
    m_transactionFresh = false;
    try {
        auto answer = command();
        noteTransaction();
        return answer;
    } catch (const EngineError &error) {
        const bool lost = error.errorClass() == ErrorClass::ConnectionLost || PQstatus(m_conn) == CONNECTION_BAD;
        if (!lost || m_connecting || !(atStart || (outside && rerunnable()))) {
            throw;
        }
    }
    reconnect();
    if (atStart) {
        run(QStringLiteral("BEGIN"));
    }
    auto answer = command();
    noteTransaction();
    return answer;
}

QString PostgresSession::schemaOf(const QString &database)
{
    if (database.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("pg_temp");
    }
    return database.toLower();
}

void PostgresSession::stopWriting()
{
    run(QStringLiteral("SET default_transaction_read_only = on"));
    m_readOnly = true;
}

QString PostgresSession::qualifiedTable(const QString &database, const QString &table) const
{
    // Names come from the schema and the procedure headers, never from users; PostgreSQL keeps the
    // unquoted names of the schema files in lower case.
    QString name = table.toLower();
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return schemaOf(database) + QStringLiteral(".\"") + name + QLatin1Char('"');
}

QStringList PostgresSession::tableNames(const QString &database)
{
    auto statement
        = prepare(database.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = pg_my_temp_schema() "
                                       "AND relkind = 'r' ORDER BY relname")
                      : QStringLiteral("SELECT c.relname FROM pg_class AS c JOIN pg_namespace AS n ON "
                                       "n.oid = c.relnamespace WHERE n.nspname = ? AND c.relkind = 'r' "
                                       "ORDER BY c.relname"));
    if (statement->parameterCount() == 1) {
        statement->bind(1, QVariant(schemaOf(database)));
    }
    QStringList names;
    while (statement->step()) {
        names << knownSpelling(statement->stored(0).toString());
    }
    return names;
}

std::unique_ptr<Statement> PostgresSession::prepare(const QString &sql)
{
    return std::make_unique<PostgresStatement>(*this, statementText(sql));
}

std::shared_ptr<const PostgresSession::StatementText> PostgresSession::statementText(const QString &sql)
{
    const auto known = m_texts.find(sql);
    if (known != m_texts.end()) {
        known->used = ++m_uses;
        return known->text;
    }
    if (splitSqlStatements(sql).size() != 1) {
        throw EngineError(EngineError::NotAllowed,
                          QStringLiteral("Exactly one statement is prepared at a time: %1").arg(sql));
    }
    auto text = std::make_shared<StatementText>();
    text->text = sql;
    text->sql = numberedParameters(sql, text->names);
    text->readOnly = !sqlWrites(sql);
    text->transactionControl = sqlIsTransactionControl(sql);
    text->answersNoRows = answersNoRows(sql);
    text->locksWholeTable = wholeTableLockedForUpdate(sql);
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.kind == SqlToken::Word) {
            text->spellings.insert(token.text.toLower(), token.text);
        }
    }
    if (m_texts.size() >= CachedStatements) {
        // The text used longest ago goes, with its prepared statements.
        auto oldest = m_texts.begin();
        for (auto entry = m_texts.begin(); entry != m_texts.end(); ++entry) {
            if (entry->used < oldest->used) {
                oldest = entry;
            }
        }
        for (const auto &prepared : std::as_const(oldest->prepared)) {
            m_unused << prepared.second;
        }
        m_texts.erase(oldest);
    }
    m_texts.insert(sql, CachedText {text, {}, ++m_uses});
    return text;
}

QByteArray PostgresSession::preparedName(const StatementText &text, const QList<unsigned int> &types)
{
    QByteArray name;
    const auto cached = keptText(text, types, name);
    if (!name.isEmpty()) {
        return name;
    }
    deallocateUnused();
    name = sendPrepare(text, types);
    PGresult *answer = awaitAnswer();
    if (PQresultStatus(answer) != PGRES_COMMAND_OK) {
        fail(answer);
    }
    PQclear(answer);
    cached->prepared.append({types, name});
    return name;
}

QHash<QString, PostgresSession::CachedText>::iterator
PostgresSession::keptText(const StatementText &text, const QList<unsigned int> &types, QByteArray &name)
{
    auto cached = m_texts.find(text.text);
    if (cached == m_texts.end()) {
        // Dropped from the texts kept while a statement of it was still open: kept again.
        cached = m_texts.insert(text.text, CachedText {std::make_shared<StatementText>(text), {}, ++m_uses});
    }
    for (const auto &prepared : std::as_const(cached->prepared)) {
        if (prepared.first == types) {
            name = prepared.second;
            break;
        }
    }
    return cached;
}

QByteArray PostgresSession::sendPrepare(const StatementText &text, const QList<unsigned int> &types)
{
    const QByteArray name = "vintrel_" + QByteArray::number(++m_prepareCount);
    if (!PQsendPrepare(m_conn, name.constData(), text.sql.constData(), int(types.size()), types.constData())) {
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
    return name;
}

void PostgresSession::forgetPrepared(const StatementText &text, const QList<unsigned int> &types, bool stillOnServer)
{
    forgetPrepared(text.text, types, stillOnServer);
}

void PostgresSession::forgetPrepared(const QString &text, const QList<unsigned int> &types, bool stillOnServer)
{
    const auto cached = m_texts.find(text);
    if (cached == m_texts.end()) {
        return;
    }
    for (qsizetype i = 0; i < cached->prepared.size(); ++i) {
        if (cached->prepared[i].first == types) {
            if (stillOnServer) {
                m_unused << cached->prepared[i].second;
            }
            cached->prepared.removeAt(i);
            return;
        }
    }
}

void PostgresSession::deallocateUnused()
{
    if (m_unused.isEmpty() || PQtransactionStatus(m_conn) != PQTRANS_IDLE) {
        return;
    }
    QByteArray statements;
    for (const QByteArray &name : std::as_const(m_unused)) {
        statements += "DEALLOCATE " + name + ";";
    }
    m_unused.clear();
    // A name the server no longer knows fails the rest of the list: those stay until the session ends.
    PQclear(PQexec(m_conn, statements.constData()));
}

void PostgresSession::run(const QString &sql)
{
    // Savepoints inside a transaction go to the server with the statements that follow them; the
    // commit reads everything sent before it in the same round trip.
    const bool savepoint = sql.startsWith(QLatin1String("SAVEPOINT ")) || sql.startsWith(QLatin1String("RELEASE "));
    if (m_transactionFailed) {
        throw EngineError(
            EngineError::ServerFailure,
            QStringLiteral("An earlier statement of this transaction failed; it can only be rolled back."),
            ErrorClass::General);
    }
    if (m_sending && (savepoint || sql == QLatin1String("COMMIT"))) {
        sendCommand(sql.toUtf8());
        if (!savepoint) {
            readSent();
            noteTransaction();
        }
        return;
    }
    if (savepoint && m_sendsWithoutWaiting && m_inTransaction && PQstatus(m_conn) == CONNECTION_OK
        && PQtransactionStatus(m_conn) == PQTRANS_INTRANS) {
        sendCommand(sql.toUtf8());
        return;
    }
    readSent();
    reconnecting([&] { return !sqlWrites(sql); },
                 [&] {
                     syncSettings();
                     // The releases held back run first, in the same round trip; a failure stops what follows.
                     Result result(PQexec(m_conn, (m_releases + sql.toUtf8()).constData()));
                     m_releases.clear();
                     const ExecStatusType status = PQresultStatus(result.get());
                     if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
                         fail(result.release());
                     }
                     return true;
                 });
}

void PostgresSession::release(const QString &name)
{
    if (m_sending || PQstatus(m_conn) != CONNECTION_OK || PQtransactionStatus(m_conn) != PQTRANS_INTRANS) {
        ServerSession::release(name);
        return;
    }
    m_releases += "RELEASE " + name.toUtf8() + ';';
}

void PostgresSession::sendReleases()
{
    if (m_releases.isEmpty()) {
        return;
    }
    Result result(PQexec(m_conn, m_releases.constData()));
    m_releases.clear();
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        fail(result.release());
    }
}

void PostgresSession::check(const QString &sql, const QHash<QString, ColumnType> &types)
{
    readSent();
    ensureConnected();
    sendReleases();
    QStringList names;
    const QByteArray text = numberedParameters(sql, names);
    QList<Oid> oids;
    for (const QString &name : std::as_const(names)) {
        oids << parameterType(types.value(name.toLower(), ColumnType::Unknown));
    }
    Result result(PQprepare(m_conn, "", text.constData(), int(oids.size()), oids.constData()));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        fail(result.release());
    }
}

void PostgresSession::copyRows(const QString &table, const QString &columns, const QList<CopyRow> &rows)
{
    readSent();
    ensureConnected();
    syncSettings();
    sendReleases();
    Result started(PQexec(m_conn, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns).toUtf8().constData()));
    if (PQresultStatus(started.get()) != PGRES_COPY_IN) {
        fail(started.release());
    }
    // The text format: tab between values, a line per row, \N for null, backslash escapes.
    QByteArray data;
    const auto send = [&] {
        if (PQputCopyData(m_conn, data.constData(), int(data.size())) != 1) {
            throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                              ErrorClass::ConnectionLost);
        }
        data.clear();
    };
    for (const CopyRow &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) {
                data += '\t';
            }
            if (!row[i]) {
                data += "\\N";
                continue;
            }
            for (const char c : *row[i]) {
                switch (c) {
                case '\\':
                    data += "\\\\";
                    break;
                case '\t':
                    data += "\\t";
                    break;
                case '\n':
                    data += "\\n";
                    break;
                case '\r':
                    data += "\\r";
                    break;
                default:
                    data += c;
                }
            }
        }
        data += '\n';
        if (data.size() > (1 << 20)) {
            send();
        }
    }
    send();
    if (PQputCopyEnd(m_conn, nullptr) != 1) {
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
    PGresult *answer = nullptr;
    while (PGresult *result = PQgetResult(m_conn)) {
        if (answer) {
            PQclear(answer);
        }
        answer = result;
    }
    if (!answer || PQresultStatus(answer) != PGRES_COMMAND_OK) {
        fail(answer);
    }
    PQclear(answer);
}

TransactionState PostgresSession::transactionState() const
{
    if (m_transactionFailed) {
        return TransactionState::Failed;
    }
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        // A transaction open on a connection that was lost is over; only the rollback remains.
        return m_inTransaction ? TransactionState::Failed : TransactionState::None;
    }
    switch (PQtransactionStatus(m_conn)) {
    case PQTRANS_INTRANS:
    case PQTRANS_ACTIVE:
        return TransactionState::Active;
    case PQTRANS_INERROR:
        return TransactionState::Failed;
    default:
        return TransactionState::None;
    }
}

void PostgresSession::begin(bool)
{
    run(QStringLiteral("BEGIN"));
    m_transactionFresh = true;
}

void PostgresSession::sendWithoutWaiting()
{
    m_sendsWithoutWaiting = m_inTransaction;
}

void PostgresSession::rollback()
{
    // Rolling back the transaction ends its savepoints, and what was sent without waiting.
    discardSent();
    m_transactionFailed = false;
    m_sendsWithoutWaiting = false;
    m_lockedTables.clear();
    m_releases.clear();
    m_transactionFresh = false;
    if (PQstatus(m_conn) == CONNECTION_OK
        && (PQtransactionStatus(m_conn) == PQTRANS_INTRANS || PQtransactionStatus(m_conn) == PQTRANS_INERROR)) {
        try {
            run(QStringLiteral("ROLLBACK"));
        } catch (const EngineError &error) {
            if (error.errorClass() != ErrorClass::ConnectionLost && PQstatus(m_conn) != CONNECTION_BAD) {
                throw;
            }
        }
    }
    // A lost connection took its transaction with it.
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        m_inTransaction = false;
    }
}

QString PostgresSession::databaseConcerned(const EngineError &error)
{
    const QString server = QStringLiteral("the server \"%1\"").arg(location());
    return error.database().isEmpty() ? server : QStringLiteral("%1 on %2").arg(error.database().toUpper(), server);
}

void PostgresSession::syncSettings()
{
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        return;
    }
    // The server clock a test fixed for this process, told to the server's getdate().
    const int generation = ServerClock::generation();
    const bool waitsWithHandler = bool(lockWaitHandler());
    if (generation == m_clockGeneration && waitsWithHandler == m_waitsWithHandler) {
        return;
    }
    const QByteArray clock = ServerClock::isFixed() ? isoText(ServerClock::now()).toUtf8() : QByteArray();
    // With a handler the handler decides how long to wait; without one the server gives up.
    const QByteArray timeout = waitsWithHandler ? QByteArray("0") : QByteArray::number(LockWaitMs) + "ms";
    const char *values[] = {clock.constData(), timeout.constData()};
    Result result(PQexecParams(m_conn,
                               "SELECT set_config('vintrel.clock', $1, false), set_config('lock_timeout', $2, false)",
                               2, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        fail(result.release());
    }
    m_clockGeneration = generation;
    m_waitsWithHandler = waitsWithHandler;
}

namespace {

// Whether a prepared statement failed only because it was prepared before: the server dropped it, or
// a table it reads changed shape since.
// The libpq form of text parameters: null for a null value.
QList<const char *> valuePointers(const QList<std::optional<QByteArray>> &values)
{
    QList<const char *> pointers;
    for (const std::optional<QByteArray> &value : values) {
        pointers << (value ? value->constData() : nullptr);
    }
    return pointers;
}

bool isStalePrepared(const PGresult *result)
{
    const QByteArray state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (state == "26000") {
        return true;
    }
    return state == "0A000"
        && (QByteArray(PQresultErrorField(result, PG_DIAG_SOURCE_FUNCTION)) == "RevalidateCachedQuery"
            || QByteArray(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)).contains("cached plan"));
}

} // namespace

PGresult *PostgresSession::execute(const StatementText &text, const QList<std::optional<QByteArray>> &values,
                                   const QList<unsigned int> &types)
{
    if (PGresult *answer = executeAfterSent(text, values, types)) {
        return answer;
    }
    readSent();
    return reconnecting([&] { return text.readOnly; }, [&] { return executeOnce(text, values, types); });
}

PGresult *PostgresSession::executeOnce(const StatementText &text, const QList<std::optional<QByteArray>> &values,
                                       const QList<unsigned int> &types)
{
    readSent();
    syncSettings();
    sendReleases();
    m_mayWaitForLock = m_inTransaction || !text.readOnly;
    const QList<const char *> pointers = valuePointers(values);
    for (bool retried = false;; retried = true) {
        const QByteArray name = preparedName(text, types);
        if (!PQsendQueryPrepared(m_conn, name.constData(), int(values.size()), pointers.constData(), nullptr, nullptr,
                                 0)) {
            throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                              ErrorClass::ConnectionLost);
        }
        m_gaveUpWaiting = false;
        PGresult *answer = awaitAnswer();
        const ExecStatusType status = PQresultStatus(answer);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            refuseFinishedAfterGivingUp(answer);
            return answer;
        }
        if (runAgain(answer, text, types, retried)) {
            PQclear(answer);
            continue;
        }
        fail(answer);
    }
}

bool PostgresSession::runAgain(const pg_result *failed, const StatementText &text, const QList<unsigned int> &types,
                               bool retried)
{
    if (!isStalePrepared(failed)) {
        return false;
    }
    forgetPrepared(text, types, QByteArray(PQresultErrorField(failed, PG_DIAG_SQLSTATE)) != "26000");
    // Outside a transaction the failed run changed nothing: prepared afresh, it runs once more.
    // Inside one the failure spoiled the transaction, which the caller rolls back as after any
    // failure; the next run prepares afresh.
    return !retried && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
}

pg_result *PostgresSession::describe(const StatementText &text, const QList<unsigned int> &types, QByteArray *name)
{
    readSent();
    return reconnecting([] { return true; },
                        [&] {
                            syncSettings();
                            sendReleases();
                            m_mayWaitForLock = m_inTransaction || !text.readOnly;
                            for (bool retried = false;; retried = true) {
                                *name = preparedName(text, types);
                                Result described(PQdescribePrepared(m_conn, name->constData()));
                                if (PQresultStatus(described.get()) == PGRES_COMMAND_OK) {
                                    return described.release();
                                }
                                if (!runAgain(described.get(), text, types, retried)) {
                                    fail(described.release());
                                }
                            }
                        });
}

void PostgresSession::sendRowByRow(const QByteArray &name, const QList<std::optional<QByteArray>> &values)
{
    const QList<const char *> pointers = valuePointers(values);
    if (!PQsendQueryPrepared(m_conn, name.constData(), int(values.size()), pointers.constData(), nullptr, nullptr, 0)
        || !PQsetSingleRowMode(m_conn)) {
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
}

pg_result *PostgresSession::nextRow(qint64 *changedRows)
{
    Result result(awaitResult());
    if (!result) {
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_SINGLE_TUPLE) {
        return result.release();
    }
    // The end of the answer, or its failure: the rest is read, so the session can run what comes next.
    discardRows();
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        fail(result.release());
    }
    *changedRows = QByteArray(PQcmdTuples(result.get())).toLongLong();
    return nullptr;
}

void PostgresSession::discardRows() noexcept
{
    while (PGresult *result = awaitResult()) {
        PQclear(result);
    }
}

PGresult *PostgresSession::awaitAnswer()
{
    PGresult *answer = nullptr;
    while (PGresult *result = awaitResult()) {
        if (answer) {
            PQclear(answer);
        }
        answer = result;
    }
    if (!answer) {
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
    return answer;
}

PGresult *PostgresSession::awaitResult()
{
    // A statement still running after a moment inside a transaction, or one that writes, is taken to wait
    // for another workstation's lock: the handler may give up on it. (Asking the server which lock it
    // waits for would take a second connection per workstation; a read outside a transaction takes no
    // row locks.)
    QElapsedTimer waited;
    waited.start();
    bool cancelled = false;
    while (PQisBusy(m_conn)) {
        pollfd socket {PQsocket(m_conn), POLLIN, 0};
        const int ready = poll(&socket, 1, 100);
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            if (!PQconsumeInput(m_conn)) {
                break;
            }
        } else if (!cancelled && m_mayWaitForLock && lockWaitHandler() && waited.elapsed() >= 200
                   && !lockWaitHandler()(int(waited.elapsed()))) {
            if (PGcancel *cancel = PQgetCancel(m_conn)) {
                char message[256];
                PQcancel(cancel, message, sizeof message);
                PQfreeCancel(cancel);
            }
            cancelled = true;
            m_gaveUpWaiting = true;
        }
    }
    return PQgetResult(m_conn);
}

std::shared_ptr<qint64> PostgresSession::sendWithoutWaiting(const StatementText &text,
                                                            const QList<std::optional<QByteArray>> &values,
                                                            const QList<unsigned int> &types)
{
    if (!m_sendsWithoutWaiting || !text.answersNoRows || !m_inTransaction || m_transactionFailed
        || PQstatus(m_conn) != CONNECTION_OK || (!m_sending && PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
        || ServerClock::generation() != m_clockGeneration || bool(lockWaitHandler()) != m_waitsWithHandler) {
        return {};
    }
    sendPrepared(text, values, types);
    auto changed = std::make_shared<qint64>(-1);
    m_sent.append({changed, {}, {}});
    return changed;
}

void PostgresSession::sendPrepared(const StatementText &text, const QList<std::optional<QByteArray>> &values,
                                   const QList<unsigned int> &types)
{
    const QByteArray name = preparedWhileSending(text, types);
    const QList<const char *> pointers = valuePointers(values);
    if (!PQsendQueryPrepared(m_conn, name.constData(), int(values.size()), pointers.constData(), nullptr, nullptr, 0)) {
        discardSent();
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
    m_transactionFresh = false;
}

QByteArray PostgresSession::preparedWhileSending(const StatementText &text, const QList<unsigned int> &types)
{
    QByteArray name;
    const auto cached = keptText(text, types, name);
    startSending();
    if (!name.isEmpty()) {
        return name;
    }
    try {
        name = sendPrepare(text, types);
    } catch (const EngineError &) {
        discardSent();
        throw;
    }
    cached->prepared.append({types, name});
    m_sent.append({nullptr, text.text, types});
    return name;
}

PGresult *PostgresSession::executeAfterSent(const StatementText &text, const QList<std::optional<QByteArray>> &values,
                                            const QList<unsigned int> &types)
{
    const bool lockTable = !text.locksWholeTable.isEmpty() && !m_lockedTables.contains(text.locksWholeTable);
    if ((!m_sending && !lockTable) || !m_inTransaction || m_transactionFailed || PQstatus(m_conn) != CONNECTION_OK
        || (!m_sending && PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
        || ServerClock::generation() != m_clockGeneration || bool(lockWaitHandler()) != m_waitsWithHandler) {
        return nullptr;
    }
    if (lockTable) {
        // Workstations queue for a counter on its table's lock, which a waiting statement takes without a
        // snapshot: the versions of the counter row the holder leaves behind can go at once instead of
        // piling up for every waiter to read through. The row is read for update after it all the same.
        sendCommand("LOCK TABLE " + text.locksWholeTable + " IN SHARE ROW EXCLUSIVE MODE");
        m_lockedTables.insert(text.locksWholeTable);
    }
    sendPrepared(text, values, types);
    m_sent.append(Sent {});
    try {
        return readPipeline(true);
    } catch (const EngineError &) {
        if (m_lastSentStale) {
            forgetPrepared(text, types, true);
        }
        throw;
    }
}

void PostgresSession::startSending()
{
    if (m_sending) {
        return;
    }
    if (!PQenterPipelineMode(m_conn)) {
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
    m_sending = true;
    // A savepoint that waits: the releases held back go first.
    const QByteArray releases = std::exchange(m_releases, QByteArray());
    for (const QByteArray &release : releases.split(';')) {
        if (!release.isEmpty()) {
            sendCommand(release);
        }
    }
}

void PostgresSession::sendCommand(const QByteArray &sql)
{
    startSending();
    if (!PQsendQueryParams(m_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)) {
        discardSent();
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
    m_transactionFresh = false;
    m_sent.append(Sent {});
}

void PostgresSession::readSent()
{
    readPipeline(false);
}

PGresult *PostgresSession::readPipeline(bool answerLast)
{
    if (!m_sending) {
        return nullptr;
    }
    m_mayWaitForLock = true;
    m_gaveUpWaiting = false;
    m_lastSentStale = false;
    PGresult *failed = nullptr;
    Result answer;
    if (PQpipelineSync(m_conn)) {
        for (qsizetype i = 0; i < m_sent.size(); ++i) {
            const std::shared_ptr<qint64> &changed = m_sent[i].changed;
            const bool last = answerLast && i == m_sent.size() - 1;
            while (PGresult *result = awaitResult()) {
                const ExecStatusType status = PQresultStatus(result);
                if (!m_sent[i].prepares.isEmpty() && status != PGRES_COMMAND_OK) {
                    // Not prepared after all: prepared again at its next use.
                    forgetPrepared(m_sent[i].prepares, m_sent[i].types, false);
                }
                if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                    if (changed) {
                        *changed = QByteArray(PQcmdTuples(result)).toLongLong();
                    }
                    if (last) {
                        answer.reset(result);
                        continue;
                    }
                } else if (status != PGRES_PIPELINE_ABORTED && !failed) {
                    failed = result;
                    m_lastSentStale = last && isStalePrepared(result);
                    continue;
                }
                PQclear(result);
            }
        }
        // The answer to the sync itself.
        while (PGresult *result = awaitResult()) {
            const bool sync = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
            PQclear(result);
            if (sync) {
                break;
            }
        }
    }
    m_sent.clear();
    m_sending = false;
    PQexitPipelineMode(m_conn);
    if (!failed && PQstatus(m_conn) == CONNECTION_BAD) {
        failed = PQmakeEmptyPGresult(m_conn, PGRES_FATAL_ERROR);
    }
    if (failed) {
        m_transactionFailed = m_inTransaction && PQstatus(m_conn) == CONNECTION_OK;
        fail(failed);
    }
    if (m_gaveUpWaiting && m_inTransaction && PQtransactionStatus(m_conn) != PQTRANS_IDLE) {
        m_transactionFailed = true;
    }
    refuseFinishedAfterGivingUp(nullptr);
    if (answerLast && !answer) {
        throw EngineError(EngineError::ServerFailure, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                          ErrorClass::ConnectionLost);
    }
    return answer.release();
}

void PostgresSession::discardSent() noexcept
{
    if (!m_sending) {
        return;
    }
    try {
        readSent();
    } catch (const EngineError &) {
        // Rolled back next.
    }
    m_transactionFailed = false;
}

void PostgresSession::refuseFinishedAfterGivingUp(PGresult *answer)
{
    if (!m_gaveUpWaiting || PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        // Outside a transaction a finished statement stays done: saying otherwise would be untrue.
        return;
    }
    PQclear(answer);
    throw EngineError(EngineError::ServerFailure,
                      QStringLiteral("canceling statement due to user request (the wait for a lock was given up)"),
                      ErrorClass::Busy);
}

void PostgresSession::fail(PGresult *failed)
{
    Result result(failed);
    const QString state = QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE));
    QString message = QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY));
    if (message.isEmpty()) {
        message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    }
    const QString detail = QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_MESSAGE_DETAIL));
    if (!detail.isEmpty()) {
        message += QLatin1Char(' ') + detail;
    }
    ErrorClass errorClass = classOfState(state);
    if (state.isEmpty() && PQstatus(m_conn) == CONNECTION_OK) {
        // A failure libpq reports itself (no state from the server), such as a command it could not
        // send: the server's end of the connection may be waiting to be read.
        readPendingInput();
    }
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        errorClass = ErrorClass::ConnectionLost;
    }
    throw EngineError(EngineError::ServerFailure, message, errorClass,
                      QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_SCHEMA_NAME)));
}

const PostgresSession::Table *PostgresSession::tableInfo(unsigned int oid)
{
    if (oid == 0) {
        return nullptr;
    }
    const auto known = m_tables.constFind(oid);
    if (known != m_tables.constEnd()) {
        return &known.value();
    }
    readSent();
    sendReleases();
    const QByteArray id = QByteArray::number(oid);
    const char *values[] = {id.constData()};
    Result result(
        PQexecParams(m_conn,
                     "SELECT n.nspname, c.relname, a.attnum, a.attname, tn.nspname, t.typname, "
                     "n.oid = pg_my_temp_schema() "
                     "FROM pg_class AS c JOIN pg_namespace AS n ON n.oid = c.relnamespace "
                     "JOIN pg_attribute AS a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                     "JOIN pg_type AS t ON t.oid = a.atttypid JOIN pg_namespace AS tn ON tn.oid = t.typnamespace "
                     "WHERE c.oid = $1::oid",
                     1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) == 0) {
        return nullptr;
    }
    Table table;
    const PGresult *rows = result.get();
    const bool temporary = PQgetvalue(rows, 0, 6)[0] == 't';
    table.database = temporary ? QStringLiteral("TEMP") : QString::fromUtf8(PQgetvalue(rows, 0, 0)).toUpper();
    table.name = knownSpelling(QString::fromUtf8(PQgetvalue(rows, 0, 1)));
    for (int row = 0; row < PQntuples(rows); ++row) {
        Column column;
        column.name = knownSpelling(QString::fromUtf8(PQgetvalue(rows, row, 3)));
        column.type = columnTypeOfTypeName(QString::fromUtf8(PQgetvalue(rows, row, 4)),
                                           QString::fromUtf8(PQgetvalue(rows, row, 5)));
        table.columns.insert(QByteArray(PQgetvalue(rows, row, 2)).toInt(), column);
    }
    return &m_tables.insert(oid, table).value();
}

void PostgresSession::resyncIdentities()
{
    run(QStringLiteral(
        "DO $$ DECLARE r record; BEGIN "
        "FOR r IN SELECT table_schema, table_name, column_name FROM information_schema.columns "
        "WHERE is_identity = 'YES' AND table_schema NOT IN ('pg_catalog', 'information_schema') LOOP "
        "EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), COALESCE((SELECT max(%I) FROM %I.%I), 0) + 1, "
        "false)', quote_ident(r.table_schema) || '.' || quote_ident(r.table_name), r.column_name, r.column_name, "
        "r.table_schema, r.table_name); END LOOP; END $$"));
}

} // namespace hospitaldb

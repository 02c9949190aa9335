// A data folder or server opened for loading data in bulk: statements straight on the engine session.
#include "SqliteFolder.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/SqliteSession.h"

#include <QFileInfo>
#include <stdexcept>

namespace hospitaldb {

// The rows of one bulk insert not yet loaded.
struct BulkRows
{
    QString table;
    QString columns;
    // Number of value slots in each row, derived in bulkInsert from the column list; every
    // collected row has exactly this many slots.
    int width = 0;
    // Rows waiting for their COPY; load() empties the list before sending, so a row is never sent
    // twice.
    QList<PostgresSession::CopyRow> rows;
};

namespace {

// Rows a server takes in one COPY.
constexpr int BulkBatch = 20000;

} // namespace

// Prepares through the engine session at once; an engine error becomes a std::runtime_error that
// names the step and carries the SQL text.
FolderStatement::FolderStatement(SqliteFolder &folder, const QString &sql)
    : m_folder(folder)
    , m_sql(sql)
{
    try {
        m_statement = folder.session().prepare(sql);
    } catch (const EngineError &error) {
        fail("prepare", error.message());
    }
}

// Bulk form: no engine statement is prepared, so m_statement stays null. m_sql is only a label for
// messages, and m_row starts with width empty slots, each meaning NULL.
FolderStatement::FolderStatement(SqliteFolder &folder, BulkRows &bulk)
    : m_folder(folder)
    , m_sql(QStringLiteral("COPY %1 (%2)").arg(bulk.table, bulk.columns))
    , m_bulk(&bulk)
    , m_row(bulk.width)
{ }

FolderStatement::~FolderStatement() = default;

void FolderStatement::fail(const char *what, const QString &message) const
{
    throw std::runtime_error(
        QStringLiteral("%1 failed: %2 [%3]").arg(QLatin1String(what), message, m_sql).toStdString());
}

FolderStatement &FolderStatement::bind(int index, const QString &text)
{
    if (m_bulk) {
        // Positions count from 1, so index 1 fills slot 0; the index must lie in 1..width. Text is
        // kept as UTF-8 bytes, ready for the copied row.
        m_row[index - 1] = text.toUtf8();
        return *this;
    }
    m_statement->bind(index, QVariant(text));
    return *this;
}

FolderStatement &FolderStatement::bind(int index, const char *text, int size)
{
    // A size of -1 makes QString::fromUtf8 read up to the terminating NUL.
    return bind(index, QString::fromUtf8(text, size));
}

FolderStatement &FolderStatement::bind(int index, qint64 number)
{
    if (m_bulk) {
        m_row[index - 1] = QByteArray::number(number);
        return *this;
    }
    m_statement->bind(index, QVariant(qlonglong(number)));
    return *this;
}

FolderStatement &FolderStatement::bind(int index, const QVariant &value)
{
    if (value.isNull()) {
        return bindNull(index);
    }
    // Integer-like types, Bool included, go to the qint64 overload: QVariant(true) binds 1.
    // Anything else binds as its text: a double 3.5 binds "3.5".
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return bind(index, qint64(value.toLongLong()));
    default:
        return bind(index, value.toString());
    }
}

FolderStatement &FolderStatement::bindNull(int index)
{
    if (m_bulk) {
        // An empty slot is what the copied row sends as NULL.
        m_row[index - 1].reset();
        return *this;
    }
    m_statement->bind(index, QVariant());
    return *this;
}

bool FolderStatement::step()
{
    // A copy of m_row is appended and the slots are kept, so a slot not bound again repeats the
    // previous row's value. Returning false makes run() stop after this single call, and the
    // folder may load the batch at once.
    if (m_bulk) {
        m_bulk->rows.append(m_row);
        m_folder.collected(*m_bulk);
        return false;
    }
    // Pending bulk rows are loaded first, so this statement sees them and runs after them.
    m_folder.flush();
    try {
        return m_statement->step();
    } catch (const EngineError &error) {
        // fail() never returns, so no value is needed after the catch.
        fail("step", error.message());
    }
}

void FolderStatement::run()
{
    while (step()) { }
    // reset() does nothing for a bulk statement, since it has no engine statement.
    reset();
}

void FolderStatement::reset()
{
    if (m_statement) {
        m_statement->reset();
    }
}

qint64 FolderStatement::integer(int column) const
{
    // Reads the current row, so it needs a non-bulk statement whose last step() returned true.
    return m_statement->stored(column).toLongLong();
}

QString FolderStatement::text(int column) const
{
    return m_statement->stored(column).toString();
}

bool FolderStatement::isNull(int column) const
{
    return m_statement->stored(column).isNull();
}

SqliteFolder::SqliteFolder(const QString &location)
    : m_folder(location)
{
    // For SQLite the main database file must already exist. A missing folder is reported with a
    // hint, rather than being opened as a new empty one.
    const ServerAddress address = ServerAddress::fromText(location);
    if (address.engine == EngineKind::Sqlite) {
        const QString mainFile = databaseFile(location, databaseNames().first());
        if (!QFileInfo::exists(mainFile)) {
            throw std::runtime_error(
                QStringLiteral("%1: no data folder here (run init first)").arg(mainFile).toStdString());
        }
    }
    try {
        m_session = ServerSession::open(address);
    } catch (const EngineError &error) {
        throw std::runtime_error(error.message().toStdString());
    }
}

SqliteFolder::~SqliteFolder()
{
    // Rows loaded with their keys given: the server's identities go on past them.
    if (auto *server = dynamic_cast<PostgresSession *>(m_session.get())) {
        try {
            // Errors are swallowed here, because a destructor must not throw.
            server->resyncIdentities();
        } catch (const EngineError &) { }
    }
}

bool SqliteFolder::onServer() const
{
    return m_session->kind() == EngineKind::Postgres;
}

sqlite3 *SqliteFolder::handle() const
{
    auto *sqlite = dynamic_cast<SqliteSession *>(m_session.get());
    // On a server the cast yields null, so null comes back.
    return sqlite ? sqlite->handle() : nullptr;
}

void SqliteFolder::exec(const QString &sql)
{
    // Pending bulk rows go first, keeping the server's order the same as the caller's.
    flush();
    try {
        m_session->run(sql);
    } catch (const EngineError &error) {
        throw std::runtime_error(error.message().toStdString());
    }
}

void SqliteFolder::transaction(const std::function<void()> &work)
{
    // Rows collected before the transaction are loaded outside it, so a rollback cannot take them
    // away.
    flush();
    m_session->begin(true);
    try {
        work();
        // Rows collected inside the work are loaded before the commit, so they commit with it.
        flush();
        m_session->commit();
    } catch (...) {
        // On any exception the uncopied rows are dropped along with their BulkRows. A failing
        // rollback is ignored so that the original exception is the one rethrown.
        m_bulk.clear();
        try {
            m_session->rollback();
        } catch (const EngineError &) { }
        throw;
    }
    // The identities are resynchronised only after a successful commit.
    if (auto *server = dynamic_cast<PostgresSession *>(m_session.get())) {
        // Rows loaded with their keys given: the identities go on past them.
        server->resyncIdentities();
    }
}

std::unique_ptr<FolderStatement> SqliteFolder::prepare(const QString &sql)
{
    flush();
    return std::make_unique<FolderStatement>(*this, sql);
}

std::unique_ptr<FolderStatement> SqliteFolder::bulkInsert(const QString &table, const QString &columns)
{
    // The width is one more than the number of commas: "id, name, ward" has 2 commas and gives 3.
    const int width = int(columns.count(QLatin1Char(','))) + 1;
    // On SQLite a plain parameterised insert is prepared: width 3 gives VALUES (?,?,?).
    if (!onServer()) {
        QStringList marks;
        for (int i = 0; i < width; ++i) {
            marks << QStringLiteral("?");
        }
        return prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(QLatin1Char(','))));
    }
    auto bulk = std::make_unique<BulkRows>();
    bulk->table = table;
    bulk->columns = columns;
    bulk->width = width;
    // The folder owns the BulkRows, and the statement holds only a pointer to it. Entries leave
    // m_bulk only when a failed transaction clears it.
    m_bulk.push_back(std::move(bulk));
    return std::make_unique<FolderStatement>(*this, *m_bulk.back());
}

void SqliteFolder::collected(BulkRows &bulk)
{
    // Once a batch reaches BulkBatch rows it is sent, which bounds memory for long loads.
    if (bulk.rows.size() >= BulkBatch) {
        load(bulk);
    }
}

void SqliteFolder::flush()
{
    // Each collected set is loaded in the order its bulkInsert was made.
    for (const std::unique_ptr<BulkRows> &bulk : m_bulk) {
        load(*bulk);
    }
}

void SqliteFolder::load(BulkRows &bulk)
{
    // An empty set sends nothing, so flushing with no pending rows costs no round trip.
    if (bulk.rows.isEmpty()) {
        return;
    }
    // The rows are taken out before the copy, so a failed copy is not repeated by a later flush.
    const QList<PostgresSession::CopyRow> rows = std::exchange(bulk.rows, {});
    try {
        // The cast holds because BulkRows are only created when onServer() is true.
        static_cast<PostgresSession &>(*m_session).copyRows(bulk.table, bulk.columns, rows);
    } catch (const EngineError &error) {
        throw std::runtime_error(
            QStringLiteral("loading %1 failed: %2").arg(bulk.table, error.message()).toStdString());
    }
}

void SqliteFolder::insertRows(const QString &sql, const QList<QVariantList> &rows)
{
    // One prepared statement serves all rows. run() resets it after each row, and each row rebinds
    // its slots from 1.
    auto statement = prepare(sql);
    for (const QVariantList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            statement->bind(int(i + 1), row.at(i));
        }
        statement->run();
    }
}

qint64 SqliteFolder::scalar(const QString &sql)
{
    auto statement = prepare(sql);
    // With no row the result is 0. A null column also gives 0, because a null QVariant converts to
    // 0.
    return statement->step() ? statement->integer(0) : 0;
}

QString SqliteFolder::scalarText(const QString &sql)
{
    auto statement = prepare(sql);
    return statement->step() ? statement->text(0) : QString();
}

} // namespace hospitaldb

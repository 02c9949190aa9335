// Saving and revoking a result.
#include "results/ResultStore.h"

#include "inpatient/ChargedWardRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace {

// The request number as the log book stores it; a text that is no number matches no entry.
Value requestNumber(const QString &requestNum)
{
    // The text is trimmed before parsing, so " 42 " becomes 42. "42A" and "" both become -1.
    bool number = false;
    const qint64 value = requestNum.trimmed().toLongLong(&number);
    return number ? Value(value) : Value(qint64(-1));
}

} // namespace

// The exam of the ward's rows the request was charged from: the clerk may have changed it.
QString ResultStore::wardItemCode(const Request &request)
{
    // The key passed on is the request's numbers, the charged item code and the revenue code "NU".
    return ChargedWardRow::wardItemCode(m_connection,
                                        {request.requestNum, request.refNum, request.idNum, request.nurseRequestNum,
                                         request.itemCode, QStringLiteral("NU")});
}

ResultStore::ResultStore(db::Connection &connection)
    : m_connection(connection)
{ }

bool ResultStore::caseNumberUsed(CaseLogBook book, const QString &caseNumber, const QString &requestNum)
{
    // An entry counts as using the number when its status is not 'R' and it belongs to another
    // request or to none. The request's own entry never counts, so saving the same request again
    // keeps its case number.
    QStringList statements {QStringLiteral("SELECT * FROM tbNucLogBook WHERE CaseNumber = ? AND Status <> 'R' "
                                           "AND (RequestNum IS NULL OR RequestNum <> ?)")};
    // The station's log book is checked only for DepartmentAndStation. The loop stops at the first
    // book that has a matching entry.
    if (book == CaseLogBook::DepartmentAndStation) {
        statements << QStringLiteral("SELECT * FROM STATION..tbNucLogBook WHERE CaseNumber = ? AND Status <> 'R' "
                                     "AND (RequestNum IS NULL OR RequestNum <> ?)");
    }
    for (const QString &statement : std::as_const(statements)) {
        // For a request number that is no number, -1 is passed. Any entry with a stored number
        // then differs from it and counts as a use.
        db::Recordset entries = m_connection.open(statement, {caseNumber.trimmed(), requestNumber(requestNum)});
        const bool used = !entries.Eof();
        entries.Close();
        if (used) {
            return true;
        }
    }
    return false;
}

ResultStore::SaveOutcome ResultStore::save(CaseLogBook book, const QString &caseNumber, const QString &procedure,
                                           const QList<Value> &values, const Request &request,
                                           const QDateTime &resultDateTime, const QString &employeeCode)
{
    // The transaction is opened before the check, so the check, the procedure and the ward updates
    // all run inside it.
    db::Transaction transaction(m_connection);
    if (caseNumberUsed(book, caseNumber, request.requestNum)) {
        // This early return skips commit(), so nothing of this save is committed.
        return SaveOutcome::CaseNumberUsed;
    }
    m_connection.call(procedure, values);
    // The ward rows are marked after the result procedure, and both are committed together.
    markWardRowsSaved(request, resultDateTime, employeeCode);
    transaction.commit();
    return SaveOutcome::Saved;
}

bool ResultStore::revoke(const Request &request)
{
    db::Transaction transaction(m_connection);
    // The ward rows are marked 'X' before the cancel procedure runs, inside the same transaction.
    markWardRowsRevoked(request);
    db::Recordset revoked = m_connection.call(QStringLiteral("sp_Nuclear_CancelResult"), {request.requestNum});
    // A row returned by sp_Nuclear_CancelResult is taken to mean a result existed and was
    // cancelled.
    const bool hadResult = revoked.State() != 0 && !revoked.Eof();
    revoked.Close();
    if (!hadResult) {
        // Returning here skips commit(), so the ward marks made above are not committed either.
        return false;
    }
    transaction.commit();
    return true;
}

// Only the ward's rows of this request's exam: its request row and its log-book entry, found by the
// admission and the ward's request number. A request that did not come from a ward has none.
void ResultStore::markWardRowsSaved(const Request &request, const QDateTime &resultDateTime,
                                    const QString &employeeCode)
{
    if (request.nurseRequestNum.trimmed().isEmpty()) {
        return;
    }
    // Both tables are searched with the same three values: the admission number, the ward's
    // request number and the ward's item code. Rows already in 'R' are skipped.
    const QList<Value> key {request.idNum.trimmed(), request.nurseRequestNum.trimmed(), wardItemCode(request)};
    db::Recordset wardRequest = m_connection.open(
        QStringLiteral("SELECT * FROM STATION..tbNurseCommunicationFile WHERE IdNum = ? and RequestNum = ? "
                       "and Revenueid = 'NU' and ItemID = ? and RecordStatus <> 'R'"),
        key);
    // Only the first matching row of each table is updated.
    if (!wardRequest.Eof()) {
        wardRequest.setField(QStringLiteral("RecordStatus"), QStringLiteral("W"));
        wardRequest.Update();
    }
    wardRequest.Close();

    db::Recordset logBook
        = m_connection.open(QStringLiteral("SELECT * FROM STATION..tbNurseLogBook WHERE IdNum = ? and RequestNum = ? "
                                           "and Revenueid = 'NU' and ItemID = ? and RecordStatus <> 'R'"),
                            key);
    if (!logBook.Eof()) {
        logBook.setField(QStringLiteral("RecordStatus"), QStringLiteral("W"));
        // The log book also records when the result was made and by whom. The communication file
        // gets only the status.
        logBook.setField(QStringLiteral("resultdate"), resultDateTime);
        logBook.setField(QStringLiteral("resultby"), employeeCode.trimmed());
        logBook.Update();
    }
    logBook.Close();
}

// The rows the save marked: this request's exam under its reference, still "result saved".
void ResultStore::markWardRowsRevoked(const Request &request)
{
    if (request.nurseRequestNum.trimmed().isEmpty()) {
        return;
    }
    // Unlike the save, the revoke matches on ReferenceNum rather than IdNum. It takes only rows
    // still in 'W', so rows the save never marked, or that are already 'X', stay as they are.
    const QList<Value> key {request.refNum.trimmed(), request.nurseRequestNum.trimmed(), wardItemCode(request)};
    for (const QString &table :
         {QStringLiteral("STATION..tbNurseCommunicationFile"), QStringLiteral("STATION..tbNurseLogBook")}) {
        db::Recordset row
            = m_connection.open(QStringLiteral("SELECT * FROM %1 WHERE ReferenceNum = ? and RequestNum = ? "
                                               "and Revenueid = 'NU' and ItemID = ? and RecordStatus = 'W'")
                                    .arg(table),
                                key);
        // As in the save, only the first matching row in each table moves from 'W' to 'X'.
        if (!row.Eof()) {
            row.setField(QStringLiteral("RecordStatus"), QStringLiteral("X"));
            row.Update();
        }
        row.Close();
    }
}

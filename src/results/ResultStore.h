// Saving and revoking a result: each one transaction on the program's connection that also marks
// the ward's rows of the request, so nothing partial stays behind when a step fails.
#pragma once

#include "platform/value/Value.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

class ResultStore
{
public:
    // The log books a form checks case numbers in: the department's (NUCLEAR), where every form's
    // save keeps them, or that one and the station's, where the perfusion form's save also does.
    enum class CaseLogBook { Department, DepartmentAndStation };

    // The request a result belongs to, as the result form holds it.
    struct Request
    {
        QString requestNum;
        QString idNum; // admission or visit number
        QString nurseRequestNum; // the ward's request number; "" when the request has none
        QString refNum; // the request's charge slip, receipt or assessment number
        QString itemCode;
    };

    enum class SaveOutcome { Saved, CaseNumberUsed };

    explicit ResultStore(db::Connection &connection);

    // In one transaction: refuses a case number that another request's entry in the log book
    // holds (entries of revoked results, status "R", and this request's own entry do not count);
    // runs the form's save call; marks this request's ward request row and ward log-book row
    // "result saved" (the log book with the result's date and time and who saved it). A failure
    // rolls everything back and throws.
    SaveOutcome save(CaseLogBook book, const QString &caseNumber, const QString &procedure, const QList<Value> &values,
                     const Request &request, const QDateTime &resultDateTime, const QString &employeeCode);

    // In one transaction: this request's ward rows marked "result saved" go back to "processed",
    // and sp_Nuclear_CancelResult revokes the result. False, with nothing changed, when the request
    // has no saved result any more. A failure rolls everything back and throws.
    bool revoke(const Request &request);

    // Whether a case number is held by another request's entry in the book or books (inside the
    // caller's transaction).
    bool caseNumberUsed(CaseLogBook book, const QString &caseNumber, const QString &requestNum);

private:
    void markWardRowsSaved(const Request &request, const QDateTime &resultDateTime, const QString &employeeCode);
    void markWardRowsRevoked(const Request &request);
    QString wardItemCode(const Request &request);

    db::Connection &m_connection;
};

// Where the two result patient lists find their patients and a patient's exams: result entry lists
// the exams waiting for a result, result viewing, editing and cancellation the exams with one.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Recordset;
} // namespace db

class ResultPatientList
{
public:
    // Result entry: sp_Nuclear_RequestMaster and sp_Nuclear_getRequest.
    static ResultPatientList requests();
    // Result viewing, editing and cancellation: sp_Nuclear_ResultMaster and sp_Nuclear_GetResult.
    static ResultPatientList results();

    // The patients the typed text finds (trimmed): hospital number, last, first and middle name.
    db::Recordset findPatients(db::Connection &connection, const QString &text) const;
    // The names of those four columns, as both patient procedures return them.
    static QStringList patientColumns();
    // One patient's exams: request number, exam date, code, exam, result date, case number.
    db::Recordset examsOf(db::Connection &connection, const QString &hospNum) const;

private:
    ResultPatientList(const QString &patientProcedure, const QString &examProcedure);

    QString m_patientProcedure;
    QString m_examProcedure;
};

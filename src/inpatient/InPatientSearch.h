// The in-patient list's search: which procedure a search kind and text call, with which values.
#pragma once

#include "platform/value/Value.h"

namespace db {
class Connection;
class Recordset;
} // namespace db

#include <QList>
#include <QString>

class InPatientSearch
{
public:
    // The search kinds in the order of the list's combo box.
    static const QString LastName; // "Last Name": a last name, or "LAST,FIRST"
    static const QString AdmissionNumber; // "Admission No."
    static const QString HospitalNumber; // "Hospital No."

    QString procedure;
    QList<Value> values;

    // The call for a search: the patient type "I" first, then the text as typed (no trimming). A
    // last name with a comma is split at its first comma; the first name keeps its blanks.
    static InPatientSearch of(const QString &kind, const QString &text);

    // The admissions found: hospital and admission numbers, name, billing and charging status.
    db::Recordset run(db::Connection &connection) const;
};

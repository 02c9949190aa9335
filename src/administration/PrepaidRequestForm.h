// The prepaid request form window's work: the exams of a request, the request form printed and the
// request then marked printed.
#pragma once

#include "platform/db/Recordset.h"
#include "platform/report/PrintSink.h"

#include <QString>

namespace db {
class Connection;
}

class PrepaidRequestForm
{
public:
    // The template's file name in the Reports folder.
    static const QString TemplateName;

    explicit PrepaidRequestForm(db::Connection &connection);

    // The exams of the request (the patient's number and the request's reference) that have no result
    // yet; empty when there are none.
    db::Recordset exams(const QString &idNumber, const QString &csNumber);
    // Whether a prepaid request of that patient has the reference at all.
    bool exists(const QString &idNumber, const QString &csNumber);
    // Prints the request form of the reference (trimmed) with the user's name straight to the printer
    // (or, without one, into the print folder), then marks the request printed; answers where the
    // form went. A print that fails throws and marks nothing.
    report::PrintResult print(const QString &csNumber, const QString &userName);

private:
    db::Connection &m_connection;
};

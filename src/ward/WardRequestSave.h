// The save of a ward request: every complete line into the nursing station's log book, in one
// transaction timed by the database server's clock.
#pragma once

#include "platform/value/Value.h"
#include "ward/WardRequestLine.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

class WardRequestSave
{
public:
    struct Request
    {
        QString hospNum;
        QString idNum;
        QString patientType; // "I" confined, "O" out-patient
        QString requestType; // "PH" or "CS"
        QString doctorCode; // the patient's attending doctor ("" for an out-patient)
        QString employeeCode;
        QString department; // the requesting department's revenue id
        QList<WardRequestLine> lines;
    };

    struct Result
    {
        int linesSaved = 0;
        QDateTime serverTime; // the time stamp every line carries
    };

    explicit WardRequestSave(db::Connection &connection);

    // Writes every line in grid order under one time stamp, all or none: a failure rolls everything
    // back and is thrown. A request without lines writes nothing and begins no transaction.
    Result save(const Request &request);

    // The 22 values of one line's log-book call, the time stamp as the call sends it.
    static QList<Value> lineValues(const Request &request, const WardRequestLine &line, const QString &timeStamp);

private:
    db::Connection &m_connection;
};

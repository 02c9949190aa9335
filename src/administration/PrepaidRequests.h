// The prepaid request list's reads: the pending requests of the department and the patient of one of
// them, as the request form window is filled with it.
#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The patient of a prepaid request, every text "" where the database holds none.
struct PrepaidPatient
{
    QString idNum;
    QString refNum;
    QString hospNum;
    QString age;
    QString sex;
    QString roomId;
    QString roomClassId;
    QString houseStreet;
    QString barangay;
    QString zipCode;
    QString province;
    QString doctorName;
    // "LAST, FIRST MIDDLE"; a name part the database does not hold is left out with the separator
    // before it (", " before the first name, " " before the middle name).
    QString patientName;
};

class PrepaidRequests
{
public:
    // The grid column (counted from 0, after the fixed selector column) that holds a request's key.
    static constexpr int KeyColumn = 7;

    explicit PrepaidRequests(db::Connection &connection);

    // The pending requests of the revenue id, one line each, the key in the seventh column.
    db::Recordset pending(const QString &revenueId);
    // The patient of the request with that key (trimmed); none when no request has it.
    std::optional<PrepaidPatient> patient(const QString &key);

private:
    db::Connection &m_connection;
};

// The clearance window's reads and its one write: a discharge notice in full, the department's charges
// on the admission, and the clearance of the patient for discharge.
#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// A notice as the clearance window shows it: texts "" where the database holds none, dates in the
// general date-and-time form.
struct DischargeNoticeDetails
{
    QString hospNum;
    QString idNum;
    QString admDate;
    QString roomId;
    QString doctor;
    QString lastName;
    QString firstName;
    QString middleName;
    QString noticeDate;
    QString orderedDate;
    QString dischargeNurse;
    QString remarks;
    // Set once the department has cleared the patient: when, by whom ("(code) name") and why.
    std::optional<QString> clearDate;
    std::optional<QString> clearedBy;
    QString clearRemarks;
};

class DischargeClearance
{
public:
    explicit DischargeClearance(db::Connection &connection);

    // The notice of an admission; none when the admission has no notice.
    std::optional<DischargeNoticeDetails> notice(const QString &idNum);
    // The department's charges on the admission (number trimmed): slip, code, particular, quantity,
    // amount and issue date.
    db::Recordset charges(const QString &idNum);
    // Clears the patient in one transaction: the admission number as shown, the clearing employee and
    // the remarks, each apostrophe of them stored as a backquote. True when the clearance was recorded
    // (after the commit); false when nothing changed because the admission has no notice or was
    // cleared meanwhile. A failure rolls back and throws.
    bool clear(const QString &idNum, const QString &employeeCode, const QString &remarks);

private:
    db::Connection &m_connection;
};

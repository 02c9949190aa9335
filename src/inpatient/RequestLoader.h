// What the request windows load besides the patient: the room's class that prices the exams, an
// out-patient visit, the lines of a ward's pending request, and the total paid under a receipt.
#pragma once

#include "core/ChargeLine.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <optional>

class RequestLoader
{
public:
    // The class of a room the room table does not know.
    static const QString NoRoomClass; // "OPD"

    // A registered out-patient visit as the out-patient request reads it.
    struct Visit
    {
        QString hospNum;
        QString admDate; // empty when the visit has none
        QString doctorCode; // the visit's doctor, who requests its procedures
        QString doctorName; // "LAST, FIRST MIDDLE"; empty when the doctor list lacks the code
        QString company;
    };

    explicit RequestLoader(const db::Connection &connection);

    // The room's class letter, or NoRoomClass.
    QString RoomClass(const QString &roomId);
    // The room's class letter, or nullopt when the room table does not hold the room.
    std::optional<QString> knownRoomClass(const QString &roomId);
    // The out-patient visit under its number, or nullopt when there is none.
    std::optional<Visit> outPatientVisit(const QString &idNumber);
    // The ward's pending lines of an admission under a classification, in the ward's order, each with
    // the ward's request number.
    QList<ChargeLine> wardLines(const QString &patIdNum, const QString &classification);
    // The ward's pending exams of an out-patient visit, in the ward's order: nuclear-medicine lines,
    // each with the ward's request number.
    QList<ChargeLine> outPatientWardLines(const QString &idNumber);
    // The department's charges to an admission so far, one row per charge line, for a list to show.
    db::Recordset previousCharges(const QString &idNum);
    // The sum of the amounts paid under an official receipt.
    Money cashReceiptTotal(const QString &orNumber);

private:
    // One ward line per row, of `department`, or of the row's RevenueID when `department` is empty.
    static QList<ChargeLine> wardLinesOf(db::Recordset &exams, const QString &department);

    db::Connection m_connection;
};

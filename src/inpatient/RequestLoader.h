// What the request window loads besides the patient: the room's class that prices the exams, the lines
// of a ward's pending request, and the total paid under a cash-basis receipt.
#pragma once

#include "core/ChargeLine.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

class RequestLoader
{
public:
    // The class of a room the room table does not know.
    static const QString NoRoomClass; // "OPD"

    explicit RequestLoader(const db::Connection &connection);

    // The room's class letter, or NoRoomClass.
    QString roomClass(const QString &roomId);
    // The ward's pending lines of an admission under a classification, in the ward's order, each with
    // the ward's request number.
    QList<ChargeLine> wardLines(const QString &patIdNum, const QString &classification);
    // The sum of the amounts paid under an official receipt.
    Money cashReceiptTotal(const QString &orNumber);

private:
    db::Connection m_connection;
};

// The ward's request row a charged request row was loaded from. The clerk may have changed the exam
// before the charge was saved, so the request row's own code need not be the ward's: the ward's row is
// the one the save closed under the same charge slip and ward request number.
#pragma once

#include <QString>

namespace db {
class Connection;
}

class ChargedWardRow
{
public:
    // A charged request row of the department, as the windows that change it hold it.
    struct RequestRow
    {
        QString requestNum; // the request row's own number
        QString chargeSlip; // its reference
        QString idNum; // the admission or visit number
        QString wardRequestNum; // the ward's request number
        QString itemCode; // the exam it was charged as
        QString department; // the department's code, as the ward addressed its request
    };

    // The item code of the ward's rows of the request row. The ward rows closed under the slip and
    // ward request number are paired with the request rows of both: each with a request row of the
    // same code first, the rest in the order the save wrote them. The row's own code when the slip
    // closed no ward row for it.
    static QString wardItemCode(db::Connection &connection, const RequestRow &row);
};

// The receipt and charge-slip inquiry: what was issued under an official receipt number or a
// charge-slip number.
#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

class ReceiptInquiry
{
public:
    enum class Kind { Receipt, ChargeSlip };

    explicit ReceiptInquiry(db::Connection &connection);

    // The rows issued under the number, sent as typed: "Receipt #", "Payment From", "transaction Date",
    // "Amount" and "Transaction Type".
    db::Recordset find(Kind kind, const QString &number);

private:
    db::Connection &m_connection;
};

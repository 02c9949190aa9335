// The receipt and charge-slip inquiry.
#include "administration/ReceiptInquiry.h"

#include "platform/db/Connection.h"

ReceiptInquiry::ReceiptInquiry(db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset ReceiptInquiry::find(Kind kind, const QString &number)
{
    // The kind picks the stored procedure: the cash inquiry list for a receipt and the charge
    // inquiry list for a charge slip. The number is passed untrimmed.
    const QString procedure = kind == Kind::Receipt ? QStringLiteral("Nuclear..spCash_InquiryList")
                                                    : QStringLiteral("Nuclear..spCharge_InquiryList");
    return m_connection.call(procedure, {number});
}

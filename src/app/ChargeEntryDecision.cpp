// The out-patient charge entry's decision table.
#include "app/ChargeEntryDecision.h"

#include "platform/value/Value.h"

// An unbilled visit always opens the request, whatever its invoice number or late-charge flag;
// only a billed visit goes on to the invoice check.
ChargeEntryDecision::Outcome ChargeEntryDecision::decide(const QString &billingDate, const QString &invoiceNumber,
                                                         const QString &lateCharges)
{
    if (billingDate.trimmed().isEmpty()) {
        return Outcome::OpenRequest;
    }
    if (!invoiceNumber.trimmed().isEmpty()) {
        return Outcome::Nothing;
    }
    // Billed and not invoiced: "True" gives OpenRequest and "False" gives ClosedBill, the case
    // that shows closedBillText.
    return Value(lateCharges).toBool() ? Outcome::OpenRequest : Outcome::ClosedBill;
}

QString ChargeEntryDecision::closedBillText()
{
    return QStringLiteral("Cannot post charges because the patient's account has already been closed. \n"
                          "Please contact BILLING DEPARTMENT for further instructions.");
}

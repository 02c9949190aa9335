// Whether the out-patient charge entry may open the charge request for a chosen visit.
#pragma once

#include <QString>

class ChargeEntryDecision
{
public:
    enum class Outcome {
        OpenRequest, // the visit is not billed, or billed with late charges allowed
        ClosedBill, // billed, no invoice, late charges refused: the "Closed Bill" message
        Nothing, // billed with an invoice number: nothing opens and nothing is said
    };

    // From the visit's billing date and invoice number (empty when there is none; blanks count as
    // empty) and its late-charge flag as text ("True"/"False").
    static Outcome decide(const QString &billingDate, const QString &invoiceNumber, const QString &lateCharges);

    static QString closedBillText();
};

// Re-printing a posted charge slip.
#include "administration/ChargeSlipReprint.h"

#include "inpatient/ChargeSlipPrint.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/value/Format.h"

// Each text comes from one field in the grid's column order. An invalid transDate, such as a null
// the server gave, leaves the date column empty rather than showing a formatted placeholder. A
// valid one joins its date and its AM/PM time with one space.
QStringList PostedCharge::gridTexts() const
{
    return {refNum,
            transDate.isValid() ? format::mmddyyyy(transDate.date()) + QLatin1Char(' ') + format::hhmmAMPM(transDate)
                                : QString(),
            itemId,
            description,
            quantity == 0 ? QString() : QString::number(quantity),
            amount.isZero() ? QString() : format::fixed2(amount),
            userId};
}

ChargeSlipReprint::ChargeSlipReprint(db::Connection &connection)
    : m_connection(connection)
{ }

QList<PostedCharge> ChargeSlipReprint::charges(const QString &idNum)
{
    // The idNum goes to the stored procedure as given; the lines come back in the order the server
    // returns them.
    db::Recordset rows = m_connection.call(QStringLiteral("sp_Nuclear_ChargesbyPatient"), {idNum});
    QList<PostedCharge> found;
    // State() is checked before Eof() on every pass, so a recordset that never opened yields an
    // empty list instead of being read.
    while (rows.State() != 0 && !rows.Eof()) {
        PostedCharge charge;
        charge.refNum = rows[QStringLiteral("RefNum")].toString();
        charge.transDate = rows[QStringLiteral("TransDate")].toDateTime();
        charge.itemId = rows[QStringLiteral("ItemID")].toString();
        charge.description = rows[QStringLiteral("Description")].toString();
        charge.quantity = rows[QStringLiteral("Quantity")].toInteger();
        charge.amount = rows[QStringLiteral("Amount")].toMoney();
        charge.userId = rows[QStringLiteral("UserID")].toString();
        charge.requestDoctor = rows[QStringLiteral("requestdoctorname")].toString();
        charge.idNum = rows[QStringLiteral("IdNum")].toString();
        found.append(charge);
        rows.MoveNext();
    }
    // Only an open recordset is closed; one that never opened is left alone.
    if (rows.State() != 0) {
        rows.Close();
    }
    return found;
}

// The slip's lines are found by their slip number alone, in list order. The buffer is refilled
// with their item codes, and the report values come from the header plus the first admission
// number and doctor found.
QList<Value> ChargeSlipReprint::fillSlip(const QList<PostedCharge> &charges, const QString &slipNumber,
                                         const Header &header)
{
    QStringList codes;
    ChargeSlipPrint::Slip slip;
    slip.patientName = header.patientName;
    slip.company = header.company;
    slip.employeeName = header.employeeName;
    slip.chargeSlipNumber = slipNumber;
    for (const PostedCharge &charge : charges) {
        // The match is exact and case-sensitive, so lines of every other slip are skipped.
        if (charge.refNum != slipNumber) {
            continue;
        }
        codes.append(charge.itemId);
        // The first line with a non-empty number supplies it. With idNums "" then "X", the slip
        // gets "X". The doctor works the same way.
        if (slip.idNum.isEmpty()) {
            slip.idNum = charge.idNum;
        }
        if (slip.doctor.isEmpty()) {
            slip.doctor = charge.requestDoctor;
        }
    }
    // The buffer is refilled only after every code of the slip has been gathered. The re-printing
    // employee's code goes with it.
    ChargeSlipPrint(m_connection).refillFromPostedSlip(slipNumber, codes, header.employeeCode);
    return ChargeSlipPrint::parameters(slip, QString());
}

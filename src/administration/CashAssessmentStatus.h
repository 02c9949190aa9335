// The cash assessments' standing: their lines found by patient, the revocation of a pending
// assessment in one transaction, and the lines of one assessment as its charge slip prints them.
#pragma once

#include "inpatient/ChargeSlipPrint.h"
#include "platform/value/Money.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// One assessed line as the server gives it; the numbers are the stored ones.
struct AssessmentLine
{
    enum class Standing { Pending, Paid, Revoked };

    QString patientName;
    QString code;
    QString exam;
    std::optional<qint64> quantity; // none when the server gives none
    QString refNum; // the assessment number the lines of one assessment share
    std::optional<Money> amount;
    QString status; // the server's text of the standing
    QString recordStatus; // "" pending, "1" paid, "R" revoked, "X" voided at the cashier
    QString assessId;
    QString idNum;
    QString revenueId;
    QString requestDoctor;

    // From the record status: "R" and "X" revoked, "1" paid, anything else pending.
    static Standing standingOf(const QString &recordStatus);
    Standing standing() const { return standingOf(recordStatus); }
    // What a revocation goes by: the status text, "PAID" or naming a receipt ("OR" anywhere) paid,
    // "REVOKED" revoked, any other text pending.
    Standing standingByStatus() const;
    // The line as a revocation leaves it.
    void markRevoked();
    // The list's texts: no quantity shows 1, no amount nothing.
    QString quantityText() const;
    QString amountText() const;
};
// Its members move by their bytes, so a growing list of lines moves its storage instead of each line.
Q_DECLARE_TYPEINFO(AssessmentLine, Q_RELOCATABLE_TYPE);

class CashAssessmentStatus
{
public:
    explicit CashAssessmentStatus(db::Connection &connection);

    // The lines the server finds for a text: an admission, visit or hospital number, or the
    // beginning of a name; an empty text finds today's.
    QList<AssessmentLine> find(const QString &text);
    // The same into `lines`, written over the lines it held (its memory kept for the next search); on a
    // failure it is left empty, never half filled.
    void find(const QString &text, QList<AssessmentLine> &lines);

    // Revokes the pending lines of an assessment in one transaction and answers the AssessIDs
    // revoked; none when it is no longer pending (nothing is changed then). Throws on a failure,
    // after the rollback.
    QSet<QString> revoke(const QString &refNum);

    // The slip of an assessment: its lines in list order, each priced per unit from the stored
    // amount and quantity (the amount itself without a quantity), the lines of other departments
    // than `deptCode` framed "** … **".
    static QList<ChargeSlipPrint::BufferLine> slipLines(const QList<AssessmentLine> &lines, const QString &refNum,
                                                        const QString &deptCode);
    // The amount per unit, rounded to the centavo; the amount itself for no quantity or less.
    static Money unitPrice(const std::optional<qint64> &quantity, const Money &amount);

private:
    db::Connection &m_connection;
};

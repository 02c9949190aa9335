// The cash assessments' standing.
#include "administration/CashAssessmentStatus.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/value/Format.h"

namespace {

const QString Revoked = QStringLiteral("R");

} // namespace

AssessmentLine::Standing AssessmentLine::standingOf(const QString &recordStatus)
{
    const QString code = recordStatus.trimmed();
    if (code == QLatin1String("R") || code == QLatin1String("X")) {
        return Standing::Revoked;
    }
    return code == QLatin1String("1") ? Standing::Paid : Standing::Pending;
}

QString AssessmentLine::quantityText() const
{
    return QString::number(quantity.value_or(1));
}

QString AssessmentLine::amountText() const
{
    return amount ? format::money(*amount) : QString();
}

CashAssessmentStatus::CashAssessmentStatus(db::Connection &connection)
    : m_connection(connection)
{ }

QList<AssessmentLine> CashAssessmentStatus::find(const QString &text)
{
    db::Recordset rows = m_connection.call(QStringLiteral("sp_Nuclear_AssessmentStatus"), {text});
    QList<AssessmentLine> lines;
    while (rows.State() != 0 && !rows.Eof()) {
        AssessmentLine line;
        line.patientName = rows[QStringLiteral("PatientName")].toString();
        line.code = rows[QStringLiteral("Code")].toString();
        line.exam = rows[QStringLiteral("Exam")].toString();
        if (const Value quantity = rows[QStringLiteral("Quantity")]; !quantity.isNull()) {
            line.quantity = quantity.toInteger();
        }
        line.refNum = rows[QStringLiteral("RefNum")].toString();
        if (const Value amount = rows[QStringLiteral("Amount")]; !amount.isNull()) {
            line.amount = amount.toMoney();
        }
        line.status = rows[QStringLiteral("Status")].toString();
        line.recordStatus = rows[QStringLiteral("RecordStatus")].toString();
        line.assessId = rows[QStringLiteral("AssessID")].toString();
        line.idNum = rows[QStringLiteral("IdNum")].toString();
        line.revenueId = rows[QStringLiteral("RevenueID")].toString();
        line.requestDoctor = rows[QStringLiteral("RequestDoctor")].toString();
        lines.append(line);
        rows.MoveNext();
    }
    if (rows.State() != 0) {
        rows.Close();
    }
    return lines;
}

QSet<QString> CashAssessmentStatus::revoke(const QString &refNum, const QString &employeeCode)
{
    db::Transaction transaction(m_connection);
    db::Recordset revoked
        = m_connection.call(QStringLiteral("sp_Nuclear_RevokeAssessment"), {refNum.trimmed(), employeeCode});
    QSet<QString> assessIds;
    while (revoked.State() != 0 && !revoked.Eof()) {
        assessIds.insert(revoked[QStringLiteral("AssessID")].toString());
        revoked.MoveNext();
    }
    if (revoked.State() != 0) {
        revoked.Close();
    }
    transaction.commit();
    return assessIds;
}

void CashAssessmentStatus::markRevoked(QList<AssessmentLine> &lines, const QSet<QString> &assessIds)
{
    for (AssessmentLine &line : lines) {
        if (assessIds.contains(line.assessId)) {
            line.recordStatus = Revoked;
            line.status = QStringLiteral("REVOKED");
        }
    }
}

QList<ChargeSlipPrint::BufferLine> CashAssessmentStatus::slipLines(const QList<AssessmentLine> &lines,
                                                                   const QString &refNum, const QString &deptCode)
{
    QList<ChargeSlipPrint::BufferLine> printed;
    for (const AssessmentLine &line : lines) {
        if (line.refNum != refNum) {
            continue;
        }
        const Money amount = line.amount.value_or(Money());
        const QString description
            = line.revenueId == deptCode ? line.exam : QStringLiteral("** ") + line.exam + QStringLiteral(" **");
        printed.append({line.code, description, line.quantity.value_or(1), unitPrice(line.quantity, amount), amount,
                        line.revenueId});
    }
    return printed;
}

Money CashAssessmentStatus::unitPrice(const std::optional<qint64> &quantity, const Money &amount)
{
    const qint64 units = quantity.value_or(1);
    if (units <= 0) {
        return amount;
    }
    return amount.dividedBy(units).rounded(2);
}

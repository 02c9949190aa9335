// The cash assessments' standing.
#include "administration/CashAssessmentStatus.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowStream.h"
#include "platform/db/Transaction.h"
#include "platform/value/Format.h"

#include <QScopeGuard>

namespace {

// The record status that markRevoked writes. standingOf reads both it and "X" as revoked.
const QString Revoked = QStringLiteral("R");

// The position of a field by name, case-insensitively; -1 when there is none (reading it then fails as
// a recordset's field of an unknown name does).
int fieldIndex(const db::RowStream &rows, const QString &name)
{
    // A linear scan. find calls it once per column, before any row is read, and then uses the
    // position on every row.
    for (int index = 0; index < rows.fieldCount(); ++index) {
        if (rows.fieldName(index).compare(name, Qt::CaseInsensitive) == 0) {
            return index;
        }
    }
    return -1;
}

} // namespace

// The code is trimmed first, so " 1 " counts as paid. The comparison is case-sensitive. Any other
// code, the empty one included, is pending.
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
    // A null quantity is shown as 1.
    return QString::number(quantity.value_or(1));
}

QString AssessmentLine::amountText() const
{
    // A null amount is shown as empty text rather than a formatted zero.
    return amount ? format::money(*amount) : QString();
}

CashAssessmentStatus::CashAssessmentStatus(db::Connection &connection)
    : m_connection(connection)
{ }

// Fills a new, empty list, so every line comes from this search.
QList<AssessmentLine> CashAssessmentStatus::find(const QString &text)
{
    QList<AssessmentLine> lines;
    find(text, lines);
    return lines;
}

void CashAssessmentStatus::find(const QString &text, QList<AssessmentLine> &lines)
{
    // The rows are read once, in order, into the list's own lines: read as the engine steps through
    // them, with no snapshot kept between, and each field found by its position, looked up once. The
    // list holds at most 500 lines. Each row is written over a line of the last list, so the memory of
    // the lines (and of their texts, given back and taken again one by one) stays the process's.
    auto noHalfList = qScopeGuard([&lines] { lines.clear(); });
    db::RowStream rows
        = m_connection.streamCall(QStringLiteral("sp_Nuclear_AssessmentStatus"), {text}, db::Connection::Rows::Few);
    // count is the number of lines filled so far. Lines past it still hold the previous search's
    // rows until the resize below.
    qsizetype count = 0;
    if (rows.State() != 0) {
        const int patientName = fieldIndex(rows, QStringLiteral("PatientName"));
        const int code = fieldIndex(rows, QStringLiteral("Code"));
        const int exam = fieldIndex(rows, QStringLiteral("Exam"));
        const int quantity = fieldIndex(rows, QStringLiteral("Quantity"));
        const int refNum = fieldIndex(rows, QStringLiteral("RefNum"));
        const int amount = fieldIndex(rows, QStringLiteral("Amount"));
        const int status = fieldIndex(rows, QStringLiteral("Status"));
        const int recordStatus = fieldIndex(rows, QStringLiteral("RecordStatus"));
        const int assessId = fieldIndex(rows, QStringLiteral("AssessID"));
        const int idNum = fieldIndex(rows, QStringLiteral("IdNum"));
        const int revenueId = fieldIndex(rows, QStringLiteral("RevenueID"));
        const int requestDoctor = fieldIndex(rows, QStringLiteral("RequestDoctor"));
        // Space is reserved only when the stream reports how many rows it has.
        if (const int known = rows.rowsKnown(); known > 0) {
            lines.reserve(known);
        }
        while (rows.next()) {
            // A line of the last list is reused while one is left; beyond that, a new line is
            // appended.
            if (count == lines.size()) {
                lines.emplace_back();
            }
            AssessmentLine &line = lines[count++];
            line.patientName = rows.field(patientName).toString();
            line.code = rows.field(code).toString();
            line.exam = rows.field(exam).toString();
            // A null value resets the optional, so a reused line does not keep the previous
            // search's quantity. The same holds for the amount below.
            if (const Value value = rows.field(quantity); !value.isNull()) {
                line.quantity = value.toInteger();
            } else {
                line.quantity.reset();
            }
            line.refNum = rows.field(refNum).toString();
            if (const Value value = rows.field(amount); !value.isNull()) {
                line.amount = value.toMoney();
            } else {
                line.amount.reset();
            }
            line.status = rows.field(status).toString();
            line.recordStatus = rows.field(recordStatus).toString();
            line.assessId = rows.field(assessId).toString();
            line.idNum = rows.field(idNum).toString();
            line.revenueId = rows.field(revenueId).toString();
            line.requestDoctor = rows.field(requestDoctor).toString();
        }
    }
    // Cuts off lines left over from the last list. For example, 8 old lines and 3 rows now leave 3
    // lines. A closed recordset leaves count at 0 and empties the list.
    lines.resize(count);
    // Reached only when no exception was thrown. Otherwise the guard clears the list, so the
    // caller never sees old and new rows mixed.
    noHalfList.dismiss();
}

QSet<QString> CashAssessmentStatus::revoke(const QString &refNum)
{
    // The revoked IDs are all read and the recordset closed before the commit.
    db::Transaction transaction(m_connection);
    db::Recordset revoked = m_connection.call(QStringLiteral("sp_Nuclear_RevokeAssessment"), {refNum});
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

void AssessmentLine::markRevoked()
{
    // Both fields are set, so standingOf and standingByStatus each report the line as revoked.
    recordStatus = Revoked;
    status = QStringLiteral("REVOKED");
}

AssessmentLine::Standing AssessmentLine::standingByStatus() const
{
    // A status naming a receipt ("OR…") is a paid one.
    if (status.contains(QLatin1String("OR")) || status == QLatin1String("PAID")) {
        return Standing::Paid;
    }
    return status == QLatin1String("REVOKED") ? Standing::Revoked : Standing::Pending;
}

// Keeps only the lines of refNum, in the list's order. A line of a revenue other than deptCode is
// printed with its exam wrapped in "** ".
QList<ChargeSlipPrint::BufferLine> CashAssessmentStatus::slipLines(const QList<AssessmentLine> &lines,
                                                                   const QString &refNum, const QString &deptCode)
{
    QList<ChargeSlipPrint::BufferLine> printed;
    for (const AssessmentLine &line : lines) {
        if (line.refNum != refNum) {
            continue;
        }
        // A null amount is printed as Money(). The same value goes to unitPrice.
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
    // A null quantity counts as 1. A quantity of 0 or below gives the whole amount as the unit
    // price, which avoids dividing by it. For example, 100 over 3 units gives 33.33 after
    // rounded(2).
    const qint64 units = quantity.value_or(1);
    if (units <= 0) {
        return amount;
    }
    return amount.dividedBy(units).rounded(2);
}

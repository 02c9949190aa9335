// The cash assessment save.
#include "outpatient/SaveAssessment.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/value/Format.h"

#include <algorithm>
#include <optional>

namespace {

// Saves a cash assessment inside one transaction. save checks the coded lines with refusal before
// anything is written, then draws a new assessment number from the billing counter. For each coded
// line not already recorded under that number, it draws a request number from the same table and
// adds the line through a stored procedure, with lineValues giving the parameters. Uncoded lines
// are skipped throughout.
const QString AssessmentCounter = QStringLiteral("SELECT *,getdate() as [server date] FROM BILLING..tbAssessmentNum");
// This select has no server date column, so request numbers are drawn without reading the time.
const QString RequestCounter = QStringLiteral("Select * From BILLING..tbAssessmentNum");

bool isProcedureLine(const QString &department)
{
    // Callers pass a trimmed department. Only these two departments keep their own value on the
    // saved line.
    return department == QLatin1String("NU") || department == QLatin1String("HS");
}

// The amount a line is assessed at: its amount, or its price when it has none.
std::optional<Money> assessedAmount(const ChargeLine &line)
{
    return line.amount ? line.amount : line.price;
}

QString describe(const ChargeLine &line, int number)
{
    const QString what = line.particular.trimmed().isEmpty() ? line.code.trimmed() : line.particular.trimmed();
    return QStringLiteral("line %1 (%2)").arg(number).arg(what);
}

// Why the coded lines cannot be saved as they stand: a line without any amount, or a code twice in one
// class (the save would silently skip the second). Empty when they can.
QString refusal(const QList<ChargeLine> &lines)
{
    for (int index = 0; index < lines.size(); ++index) {
        const ChargeLine &line = lines.at(index);
        if (!line.isCoded()) {
            continue;
        }
        if (!assessedAmount(line)) {
            return QStringLiteral("Nothing was saved: %1 has no amount.").arg(describe(line, index + 1));
        }
        for (int earlier = 0; earlier < index; ++earlier) {
            const ChargeLine &other = lines.at(earlier);
            // Codes are compared trimmed and within one assessment class, so the same code may
            // appear in two classes.
            if (other.isCoded() && other.code.trimmed() == line.code.trimmed()
                && ChargeLine::assessmentClass(other.department) == ChargeLine::assessmentClass(line.department)) {
                return QStringLiteral("Nothing was saved: %1 repeats %2.")
                    .arg(describe(line, index + 1), describe(other, earlier + 1));
            }
        }
    }
    return QString();
}

} // namespace

SaveAssessment::SaveAssessment(db::Connection &connection)
    : m_connection(connection)
{ }

SaveAssessment::Result SaveAssessment::save(const Assessment &assessment)
{
    Result result;
    const auto coded = std::find_if(assessment.lines.begin(), assessment.lines.end(),
                                    [](const ChargeLine &line) { return line.isCoded(); });
    // With no coded line nothing is written, and the default Result is returned.
    if (coded == assessment.lines.end()) {
        return result;
    }
    result.refusal = refusal(assessment.lines);
    // A refusal returns before the transaction opens, so no counter is advanced.
    if (!result.refusal.isEmpty()) {
        result.outcome = Outcome::Refused;
        return result;
    }

    db::Transaction transaction(m_connection);
    // For example, department code XY and a stored counter of 41 give XY42. The server time read
    // here dates every saved line.
    result.assessmentNum = assessment.deptCode
        + QString::number(advance(AssessmentCounter, QStringLiteral("assessmentnum"), &result.serverTime));
    for (const ChargeLine &line : assessment.lines) {
        if (!line.isCoded()) {
            continue;
        }
        const QString department = line.department.trimmed();
        const QString code = line.code.trimmed();
        db::Recordset assessed
            = m_connection.call(QStringLiteral("spNuclear_CheckCashAsses"),
                                {ChargeLine::assessmentClass(department), code, result.assessmentNum});
        // A line whose class and code the procedure already finds under this assessment number is
        // skipped and takes no request number.
        const bool alreadyAssessed = !assessed.Eof();
        assessed.Close();
        if (alreadyAssessed) {
            continue;
        }
        const QString requestNum
            = assessment.deptCode + QString::number(advance(RequestCounter, QStringLiteral("RequestNum"), nullptr));
        m_connection.call(QStringLiteral("spNuclear_AddCashAsses"),
                          lineValues(assessment, line, requestNum, result.assessmentNum, result.serverTime));
        result.requestNumbers << requestNum;
    }
    // The commit is reached only after every coded line has been handled.
    transaction.commit();
    result.outcome = Outcome::Saved;
    return result;
}

// The value read and written back is the one used. The transaction began IMMEDIATE, and the row is
// written back only if no one changed it since it was read, so two workstations never share a number.
qint64 SaveAssessment::advance(const QString &select, const QString &field, QDateTime *serverTime)
{
    db::Recordset counter = m_connection.open(select);
    const qint64 next = counter.field(field).toInteger() + 1;
    counter.setField(field, next);
    counter.Update();
    // Only the assessment counter's select has the server date column, so the request draws pass
    // null.
    if (serverTime) {
        *serverTime = counter.field(QStringLiteral("server date")).toDateTime();
    }
    counter.Close();
    return next;
}

QList<Value> SaveAssessment::lineValues(const Assessment &assessment, const ChargeLine &line, const QString &requestNum,
                                        const QString &assessmentNum, const QDateTime &serverTime)
{
    const QString department = line.department.trimmed();
    const bool procedure = isProcedureLine(department);
    // The values are positional, so reordering them changes which procedure parameter receives
    // each one. The amount falls back to empty money only for a line with neither amount nor
    // price, which save never passes once refusal is empty. A line outside NU and HS is sent as
    // department MD, with NU in the next value.
    return {assessment.hospNum,
            assessment.idNum,
            assessment.patientName,
            format::mmddyyyyhhmmssAMPM(serverTime),
            requestNum,
            line.code.trimmed(),
            format::plain(assessedAmount(line).value_or(Money())),
            assessment.employeeCode,
            assessmentNum,
            procedure ? department : QStringLiteral("MD"),
            procedure ? QString() : QStringLiteral("NU"),
            assessment.doctorCode.trimmed(),
            QString::number(line.quantityOrZero())};
}

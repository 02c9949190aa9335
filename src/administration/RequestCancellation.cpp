// The cancellation of one charged request line.
#include "administration/RequestCancellation.h"

#include "core/ChargeLine.h"
#include "core/clsCheckAccess.h"
#include "inpatient/ChargedWardRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/value/Format.h"

namespace {

// The cancellation's right: the supply and reversal work of the department.
const QString CancelRight = QStringLiteral("18");
// Where the stock-card reversal says the item goes back to: the pharmacy's stock.
const QString PharmacyLocation = QStringLiteral("179");

bool sameCode(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The stored line being cancelled.
struct RequestCancellation::Line
{
    QString itemId;
    QString revenueId;
    qint64 quantity = 0;
    Money amount;

    QString quantityText() const { return QString::number(quantity); }
    QString reversedAmountText() const { return format::plain(-amount); }
};

RequestCancellation::RequestCancellation(db::Connection &connection, Corvane_Chart::clsAdmission &admission)
    : m_connection(connection)
    , m_admission(admission)
{ }

bool RequestCancellation::laboratoryConsents(db::Connection &connection, const QString &idNum)
{
    db::Recordset consent = connection.execute(
        QStringLiteral("SELECT ISNULL(LABORATORY.DBO.fn_LabCanCancelBilled(?),'') AS CancelBilled"), {idNum.trimmed()});
    const bool yes
        = !consent.Eof() && consent.field(QStringLiteral("CancelBilled")).toString().trimmed() == QLatin1String("Y");
    consent.Close();
    return yes;
}

bool RequestCancellation::mayCancel(db::Connection &connection, const clsCheckAccess &rights, const QString &idNum,
                                    const QString &employeeCode)
{
    return laboratoryConsents(connection, idNum) && rights.WithRights(employeeCode, CancelRight);
}

QString RequestCancellation::patientTypeLetter(const QString &roomId)
{
    return roomId == QLatin1String("OPD") ? QStringLiteral("O") : QStringLiteral("I");
}

bool RequestCancellation::isReceipt(const QString &chargeSlip)
{
    return chargeSlip.left(2) == QLatin1String("OR");
}

bool RequestCancellation::isAssessedVisit(const QString &admissionNumber)
{
    return admissionNumber.trimmed().startsWith(QLatin1Char('T'));
}

RequestCancellation::Branch RequestCancellation::branchOf(const Request &request)
{
    if (isReceipt(request.chargeSlip)) {
        return Branch::Cash;
    }
    if (m_admission.OpenAdmission(request.admissionNumber.trimmed())) {
        return m_admission.BillingDate().isValid() ? Branch::InPatientClosed : Branch::InPatientOpen;
    }
    return Branch::OutPatient;
}

RequestCancellation::Outcome RequestCancellation::cancel(const Request &request)
{
    bool isNumber = false;
    const qint64 requestNum = request.requestNum.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        return Outcome::NotOpen;
    }

    db::Transaction transaction(m_connection);
    const Branch branch = branchOf(request);
    if (branch == Branch::InPatientClosed) {
        transaction.commit();
        return Outcome::AccountClosed;
    }

    // The billing branches stamp their reversals with the server's time; the cash branch reverses
    // nothing, and the server stamps its cancellation itself.
    QDateTime serverTime;
    if (branch != Branch::Cash) {
        db::Recordset clock = m_connection.execute(QStringLiteral("SELECT getdate() as [server date]"));
        serverTime = clock.field(QStringLiteral("server date")).toDateTime();
        m_serverTime = format::mmddyyyyhhmmssAMPM(serverTime);
        clock.Close();
    }

    // The line by its own request number: it must still be open and be the one the window shows.
    db::Recordset row
        = m_connection.open(QStringLiteral("SELECT * FROM NUCLEAR..tbNucMaster WHERE requestnum = ?"), {requestNum});
    if (row.Eof() || row.field(QStringLiteral("requeststatus")).toString().trimmed() == QLatin1String("R")
        || !sameCode(row.field(QStringLiteral("ItemID")).toString(), request.itemCode)
        || !sameCode(row.field(QStringLiteral("refNum")).toString(), request.chargeSlip)) {
        return Outcome::NotOpen;
    }
    Line line;
    line.itemId = row.field(QStringLiteral("ItemID")).toString().trimmed();
    line.revenueId = row.field(QStringLiteral("RevenueID")).toString().trimmed();
    line.quantity = row.field(QStringLiteral("Quantity")).toInteger();
    line.amount = row.field(QStringLiteral("Amount")).toMoney();
    row.setField(QStringLiteral("requeststatus"), QStringLiteral("R"));
    if (serverTime.isValid()) {
        row.setField(QStringLiteral("CancelDate"), serverTime);
    }
    row.setField(QStringLiteral("CancelledBy"), request.employeeCode);
    row.Update();
    row.Close();

    // The reversal mirrors the posting: the department's exams and the fees went to the bill, every
    // other line (a medicine or supply) to the stock card.
    const bool departmentLine = line.revenueId == request.deptCode;
    const bool billed = departmentLine || ChargeLine::isFeeDepartment(line.revenueId);
    const QString billDeptCode = departmentLine ? QString() : request.deptCode;
    switch (branch) {
    case Branch::Cash:
        updateCashSide(QStringLiteral("spGlobal_CashUpdate"), request, line);
        break;
    case Branch::InPatientOpen:
        if (departmentLine) {
            revokeWardRows(request, line);
        }
        if (billed) {
            reverseBill(request, line, billDeptCode);
        } else {
            reverseStockCard(request, line);
        }
        break;
    case Branch::OutPatient:
        if (!isAssessedVisit(request.admissionNumber)) {
            if (billed) {
                reverseBill(request, line, billDeptCode);
            } else {
                reverseStockCard(request, line);
            }
        }
        updateCashSide(QStringLiteral("CARDIO..spGlobal_CashUpdate"), request, line);
        break;
    case Branch::InPatientClosed:
        break;
    }
    transaction.commit();
    return Outcome::Revoked;
}

// The ward's request row and log-book row of the line, when there are any, become revoked ("R"): the
// rows the line was charged from, even when the clerk changed its exam.
void RequestCancellation::revokeWardRows(const Request &request, const Line &line)
{
    const QString revoke = QStringLiteral("1");
    const QString type = patientTypeLetter(request.roomId);
    const QString admission = request.admissionNumber.trimmed();
    const QString wardNumber = request.nurseRequestNum.trimmed();
    const auto markRevoked = [this](const QString &procedure, const QList<Value> &values) {
        db::Recordset ward = m_connection.call(procedure, values);
        if (ward.State() != 0 && !ward.Eof()) {
            ward.setField(QStringLiteral("RecordStatus"), QStringLiteral("R"));
            ward.Update();
            ward.Close();
        }
    };
    const QString item = ChargedWardRow::wardItemCode(
        m_connection, {request.requestNum, request.chargeSlip, admission, wardNumber, line.itemId, request.deptCode});
    markRevoked(QStringLiteral("sp_checknursecommunicationfile"),
                {revoke, type, request.deptCode, item, admission, wardNumber});
    markRevoked(QStringLiteral("sp_checknurselogbook"), {revoke, type, admission, request.deptCode, item, wardNumber});
}

// The bill's reversal line: the line's amount negated, flagged "D". deptCode is empty for the
// department's own lines and the department's code for a fee.
void RequestCancellation::reverseBill(const Request &request, const Line &line, const QString &deptCode)
{
    m_connection.call(QStringLiteral("sp_addbill"),
                      {patientTypeLetter(request.roomId), request.admissionNumber.trimmed(), m_serverTime,
                       request.chargeSlip.trimmed(), line.itemId, Value::quotedAmount(-line.amount), line.revenueId,
                       request.employeeCode, line.quantityText(), deptCode, QStringLiteral("D")});
}

void RequestCancellation::reverseStockCard(const Request &request, const Line &line)
{
    m_connection.call(QStringLiteral("sp_AppendStockCard"),
                      {QStringLiteral("PC"), request.hospitalNumber.trimmed(), request.admissionNumber.trimmed(),
                       line.itemId, m_serverTime, QStringLiteral("PC"), request.chargeSlip.trimmed(),
                       line.quantityText(), line.reversedAmountText(), request.employeeCode, QStringLiteral("PRN"),
                       PharmacyLocation});
}

void RequestCancellation::updateCashSide(const QString &procedure, const Request &request, const Line &line)
{
    m_connection.call(procedure, {request.chargeSlip, request.deptCode, line.itemId, QString()});
}

// The in-patient request save.
#include "inpatient/RequestSave.h"

#include "core/StockCardPosting.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/value/Format.h"

#include <algorithm>

namespace {

bool isChargedDepartment(const QString &department)
{
    return department == QLatin1String("NU") || department == QLatin1String("MD") || department == QLatin1String("FN");
}

// A line's quantity and amount as the calls send them: plain number text, none as 0.
QString quantityText(const ChargeLine &line)
{
    return QString::number(line.quantityOrZero());
}

QString amountText(const ChargeLine &line)
{
    return format::plain(line.amountOrZero());
}

} // namespace

RequestSave::RequestSave(db::Connection &connection, const StockCardPosting &stockCard)
    : m_connection(connection)
    , m_stockCard(stockCard)
{ }

bool RequestSave::hasCodedLine(const QList<ChargeLine> &lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const ChargeLine &line) { return line.isCoded(); });
}

bool RequestSave::hasPackageLines(const QList<ChargeLine> &lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const ChargeLine &line) { return !line.packageCode.trimmed().isEmpty(); });
}

QString RequestSave::chargeSlipNumber(qint64 counter)
{
    return QLatin1Char('C') + QString::number(counter) + QLatin1Char('J');
}

QString RequestSave::stockSource(const QString &location)
{
    return location == QLatin1String("179") ? QStringLiteral("PH") : QStringLiteral("CS");
}

RequestSave::Result RequestSave::save(const Request &request)
{
    Result result;
    if (!hasCodedLine(request.lines)) {
        return result;
    }

    db::Transaction transaction(m_connection);
    db::Recordset clock = m_connection.execute(QStringLiteral("select getdate() as [server date]"));
    m_serverTime = clock.field(QStringLiteral("server date")).toDateTime();
    clock.Close();

    m_chargeSlipNumber = request.heldChargeSlipNumber;
    if (request.mode != Mode::CashBasis) {
        m_chargeSlipNumber
            = chargeSlipNumber(drawNumber(QStringLiteral("SELECT chargeslip FROM tbNucSlip"),
                                          QStringLiteral("ChargeSlip"), QStringLiteral("sp_Nuclear_IncRefNum")));
    }

    for (ChargeLine line : request.lines) {
        if (!line.isCoded()) {
            continue;
        }
        line.department = line.department.trimmed();
        line.code = line.code.trimmed();
        line.particular = line.particular.trimmed();
        const QString requestNum
            = QString::number(drawNumber(QStringLiteral("SELECT requestnum FROM tbNucSlip"),
                                         QStringLiteral("RequestNum"), QStringLiteral("sp_Nuclear_IncRequestNum")));
        saveLine(request, line, requestNum);
    }

    if (hasPackageLines(request.lines) && !request.packageItems.isEmpty()
        && !request.packageItems.first().code.trimmed().isEmpty()) {
        saveUnusedPackageItems(request);
    }

    transaction.commit();
    result.saved = true;
    result.chargeSlipNumber = m_chargeSlipNumber;
    result.serverTime = m_serverTime;
    return result;
}

// Reads a counter and has the database advance it; the value read is the one used. The
// transaction began IMMEDIATE, so no other workstation reads the same value.
qint64 RequestSave::drawNumber(const QString &select, const QString &field, const QString &advance)
{
    // Opened for change: on a server the counter row stays locked to the end of the save.
    db::Recordset counter = m_connection.open(select);
    const qint64 value = counter.field(field).toInteger();
    counter.Close();
    m_connection.call(advance);
    return value;
}

void RequestSave::saveLine(const Request &request, const ChargeLine &line, const QString &requestNum)
{
    switch (request.mode) {
    case Mode::CashBasis:
    case Mode::WardRequest:
        addRequestRow(request, line, requestNum, request.mode);
        break;
    case Mode::Regular:
        if (line.department == QLatin1String("NU")) {
            addRequestRow(request, line, requestNum, Mode::Regular);
        }
        break;
    }

    if (request.mode == Mode::WardRequest) {
        closeWardRows(request, line);
    } else {
        m_connection.call(QStringLiteral("sp_addnurselogbook"),
                          {request.hospNum, request.patIdNum, line.code, line.particular, amountText(line),
                           request.employeeCode, request.employeeCode, m_chargeSlipNumber, line.department,
                           QStringLiteral("I"), requestNum, quantityText(line)});
    }

    if (request.mode == Mode::CashBasis) {
        return;
    }
    if (isChargedDepartment(line.department)) {
        m_connection.call(QStringLiteral("sp_addbill"),
                          {QStringLiteral("I"), request.idNum, format::mmddyyyyhhmmssAMPM(m_serverTime),
                           m_chargeSlipNumber, line.code, amountText(line), line.department, request.employeeCode,
                           quantityText(line), QString(), QString(), request.hospNum});
        return;
    }
    m_stockCard.post(stockSource(request.stockLocation), request.hospNum.trimmed(), request.idNum.trimmed(), line.code,
                     m_chargeSlipNumber, Money::fromInteger(line.quantityOrZero()), line.amountOrZero(), QString(),
                     request.stockLocation, request.room.trimmed());
    // A ward request's stock line already has its request row (the ward's variant).
    if (request.mode == Mode::Regular) {
        addRequestRow(request, line, requestNum, Mode::Regular);
    }
}

void RequestSave::addRequestRow(const Request &request, const ChargeLine &line, const QString &requestNum, Mode variant)
{
    QString reference = m_chargeSlipNumber;
    QString tenth = requestNum;
    if (variant == Mode::CashBasis) {
        reference = request.cashOrNum;
        tenth.clear();
    } else if (variant == Mode::WardRequest) {
        tenth = line.wardRequestNumber;
    }
    m_connection.call(QStringLiteral("sp_Nuclear_AddRequest"),
                      {request.hospNum.trimmed(), request.idNum.trimmed(), requestNum, line.code, amountText(line),
                       request.doctorCode, QStringLiteral("I"), reference, request.employeeCode, tenth, QString(),
                       quantityText(line), QString(), line.department});
}

// Marks the ward's request row and log-book row of the line processed under the charge slip; a
// row already gone leaves nothing to mark. The log book also records who processed it, and when.
void RequestSave::closeWardRows(const Request &request, const ChargeLine &line)
{
    const QString zero = QStringLiteral("0");
    const QString inPatient = QStringLiteral("I");
    const auto markProcessed = [&](const QString &procedure, const QList<Value> &values, bool logBook) {
        db::Recordset row = m_connection.call(procedure, values);
        if (!row.Eof()) {
            row.setField(QStringLiteral("referencenum"), m_chargeSlipNumber);
            row.setField(QStringLiteral("RecordStatus"), QStringLiteral("X"));
            if (logBook) {
                row.setField(QStringLiteral("processby"), request.employeeCode);
                row.setField(QStringLiteral("processdate"), m_serverTime);
            }
            row.Update();
        }
        row.Close();
    };
    markProcessed(QStringLiteral("sp_checknursecommunicationfile"),
                  {zero, inPatient, line.department, line.code, request.patIdNum, line.wardRequestNumber}, false);
    markProcessed(QStringLiteral("sp_checknurselogbook"),
                  {zero, inPatient, request.idNum, line.department, line.code, line.wardRequestNumber}, true);
}

// One call per item line of the unused items grid; lines without an item code are skipped.
void RequestSave::saveUnusedPackageItems(const Request &request)
{
    for (const UnusedPackageItem &item : request.packageItems) {
        const QString itemCode = item.code.trimmed();
        if (itemCode.isEmpty()) {
            continue;
        }
        m_connection.call(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
                          {request.idNum.trimmed(), item.packageCode.trimmed(), itemCode, item.revenue.trimmed(),
                           QString::number(item.quantity), format::plain(item.unitPrice), item.location.trimmed(),
                           request.packageUser, m_chargeSlipNumber});
    }
}

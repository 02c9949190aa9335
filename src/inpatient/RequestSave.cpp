// The in-patient request save.
#include "inpatient/RequestSave.h"

#include "core/ModuleServices.h"
#include "platform/value/Format.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace {

QString cellOf(const QStringList &cells, int column)
{
    return column < cells.size() ? cells.at(column) : QString();
}

bool isChargedDepartment(const QString &department)
{
    return department == QLatin1String("NU") || department == QLatin1String("MD") || department == QLatin1String("FN");
}

} // namespace

// One coded line as the calls send it: numbers as plain text, an empty cell as 0.
struct RequestSave::Line
{
    QString department;
    QString code; // trimmed
    QString particular; // trimmed
    Money quantity;
    Money amount;
    QString wardRequestNum; // column 11
    QString requestNum;

    QString quantityText() const { return format::plain(quantity); }
    QString amountText() const { return format::plain(amount); }
};

RequestSave::RequestSave(db::Connection &connection)
    : m_connection(connection)
{ }

bool RequestSave::hasCodedLine(const QList<QStringList> &lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const QStringList &cells) { return !cellOf(cells, 2).trimmed().isEmpty(); });
}

bool RequestSave::hasPackageLines(const QList<QStringList> &lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const QStringList &cells) { return !cellOf(cells, 15).trimmed().isEmpty(); });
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

    for (const QStringList &cells : request.lines) {
        Line line;
        line.code = cellOf(cells, 2).trimmed();
        if (line.code.isEmpty()) {
            continue;
        }
        line.department = cellOf(cells, 1).trimmed();
        line.particular = cellOf(cells, 3).trimmed();
        line.quantity = format::val(cellOf(cells, 6));
        line.amount = format::val(cellOf(cells, 7));
        line.wardRequestNum = cellOf(cells, 11);
        line.requestNum
            = QString::number(drawNumber(QStringLiteral("SELECT requestnum FROM tbNucSlip"),
                                         QStringLiteral("RequestNum"), QStringLiteral("sp_Nuclear_IncRequestNum")));
        saveLine(request, line);
    }

    if (hasPackageLines(request.lines) && !request.packageItems.isEmpty()
        && !cellOf(request.packageItems.first(), 1).trimmed().isEmpty()) {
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

void RequestSave::saveLine(const Request &request, const Line &line)
{
    switch (request.mode) {
    case Mode::CashBasis:
    case Mode::WardRequest:
        addRequestRow(request, line, request.mode);
        break;
    case Mode::Regular:
        if (line.department == QLatin1String("NU")) {
            addRequestRow(request, line, Mode::Regular);
        }
        break;
    }

    if (request.mode == Mode::WardRequest) {
        closeWardRows(request, line);
    } else {
        m_connection.call(QStringLiteral("sp_addnurselogbook"),
                          {request.hospNum, request.patIdNum, line.code, line.particular, line.amountText(),
                           request.employeeCode, request.employeeCode, m_chargeSlipNumber, line.department,
                           QStringLiteral("I"), line.requestNum, line.quantityText()});
    }

    if (request.mode == Mode::CashBasis) {
        return;
    }
    if (isChargedDepartment(line.department)) {
        m_connection.call(QStringLiteral("sp_addbill"),
                          {QStringLiteral("I"), request.idNum, format::mmddyyyyhhmmssAMPM(m_serverTime),
                           m_chargeSlipNumber, line.code, line.amountText(), line.department, request.employeeCode,
                           line.quantityText(), QString(), QString(), request.hospNum});
        return;
    }
    PostStockCard(stockSource(request.stockLocation), request.hospNum.trimmed(), request.idNum.trimmed(), line.code,
                  m_chargeSlipNumber, line.quantity, line.amount, QString(), request.stockLocation,
                  request.room.trimmed());
    // A ward request's stock line already has its request row (the ward's variant).
    if (request.mode == Mode::Regular) {
        addRequestRow(request, line, Mode::Regular);
    }
}

void RequestSave::addRequestRow(const Request &request, const Line &line, Mode variant)
{
    QString reference = m_chargeSlipNumber;
    QString tenth = line.requestNum;
    if (variant == Mode::CashBasis) {
        reference = request.cashOrNum;
        tenth.clear();
    } else if (variant == Mode::WardRequest) {
        tenth = line.wardRequestNum;
    }
    m_connection.call(QStringLiteral("sp_Nuclear_AddRequest"),
                      {request.hospNum.trimmed(), request.idNum.trimmed(), line.requestNum, line.code,
                       line.amountText(), request.doctorCode, QStringLiteral("I"), reference, request.employeeCode,
                       tenth, QString(), line.quantityText(), QString(), line.department});
}

// Marks the ward's request row and log-book row of the line processed under the charge slip; a
// row already gone leaves nothing to mark. The log book also records who processed it, and when.
void RequestSave::closeWardRows(const Request &request, const Line &line)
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
                  {zero, inPatient, line.department, line.code, request.patIdNum, line.wardRequestNum}, false);
    markProcessed(QStringLiteral("sp_checknurselogbook"),
                  {zero, inPatient, request.idNum, line.department, line.code, line.wardRequestNum}, true);
}

// One call per item line of the unused items grid; lines without an item code are skipped.
void RequestSave::saveUnusedPackageItems(const Request &request)
{
    for (const QStringList &cells : request.packageItems) {
        const QString itemCode = cellOf(cells, 1).trimmed();
        if (itemCode.isEmpty()) {
            continue;
        }
        m_connection.call(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
                          {request.idNum.trimmed(), cellOf(cells, 7).trimmed(), itemCode, cellOf(cells, 2).trimmed(),
                           cellOf(cells, 4).trimmed(), cellOf(cells, 5).trimmed(), cellOf(cells, 6).trimmed(),
                           request.packageUser, m_chargeSlipNumber});
    }
}

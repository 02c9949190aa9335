// The request save and its mode table.
#include "inpatient/RequestSave.h"

#include "core/ServerDate.h"
#include "core/StockCardPosting.h"
#include "inpatient/WardRequestStatus.h"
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

const RequestSave::ModeRules &RequestSave::rules(Mode mode)
{
    using Rows = RequestRows;
    using Variant = RequestVariant;
    // In-patient: the bill and the ward rows under "I"; a stock line issued from the request's stock
    // location and, outside the ward's request, given its request row after its stock card.
    static const ModeRules regular {.stockRequestRow = true, .patientType = QStringLiteral("I")};
    static const ModeRules ward {.requestRows = Rows::Every,
                                 .variant = Variant::Ward,
                                 .closesWardRows = true,
                                 .patientType = QStringLiteral("I")};
    static const ModeRules cash {.drawsChargeSlip = false,
                                 .requestRows = Rows::Every,
                                 .variant = Variant::Cash,
                                 .postsCharges = false,
                                 .patientType = QStringLiteral("I")};
    // Out-patient: the bill and the ward rows under "O"; each stock line issued from its own location;
    // no request row for a stock line and no package items kept.
    static const ModeRules outCharge {
        .patientType = QStringLiteral("O"), .stockAtLineLocation = true, .savesUnusedPackageItems = false};
    static const ModeRules outWard {.requestRows = Rows::Every,
                                    .variant = Variant::Ward,
                                    .closesWardRows = true,
                                    .patientType = QStringLiteral("O"),
                                    .stockAtLineLocation = true,
                                    .savesUnusedPackageItems = false};
    static const ModeRules outCash {.drawsChargeSlip = false,
                                    .requestRows = Rows::Every,
                                    .variant = Variant::Cash,
                                    .postsCharges = false,
                                    .patientType = QStringLiteral("O"),
                                    .stockAtLineLocation = true,
                                    .savesUnusedPackageItems = false};
    // Late charges: billed as in-patient charges, a request row for the exams only, each stock line
    // issued from its own location, and the package items the patient does not use kept.
    static const ModeRules lateCharge {.patientType = QStringLiteral("I"), .stockAtLineLocation = true};
    switch (mode) {
    case Mode::Regular:
        return regular;
    case Mode::WardRequest:
        return ward;
    case Mode::CashBasis:
        return cash;
    case Mode::OutPatientCharge:
        return outCharge;
    case Mode::OutPatientWardRequest:
        return outWard;
    case Mode::OutPatientCash:
        return outCash;
    case Mode::LateCharge:
        return lateCharge;
    }
    return regular;
}

RequestSave::RequestSave(db::Connection &connection, const StockCardPosting &stockCard)
    : m_connection(connection)
    , m_stockCard(stockCard)
{ }

bool RequestSave::hasCodedLine(const QList<ChargeLine> &lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const ChargeLine &line) { return line.isCoded(); });
}

bool RequestSave::HasPackageLines(const QList<ChargeLine> &lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const ChargeLine &line) { return !line.packageCode.trimmed().isEmpty(); });
}

QString RequestSave::ChargeSlipNumber(qint64 counter)
{
    return QLatin1Char('C') + QString::number(counter) + QLatin1Char('J');
}

QString RequestSave::StockSource(const QString &location)
{
    return location == QLatin1String("179") ? QStringLiteral("PH") : QStringLiteral("CS");
}

RequestSave::Result RequestSave::save(const Request &request)
{
    Result result;
    if (!hasCodedLine(request.lines)) {
        return result;
    }

    const ModeRules &modeRules = rules(request.mode);
    // Whole or nothing: on a server the calls go without waiting for each answer, so the counter row the
    // numbers are drawn from stays locked for as few round trips as the reads of the numbers need.
    db::Transaction transaction(m_connection, true);
    if (modeRules.closesWardRows) {
        refuseWardRequestsTakenElsewhere(request, modeRules);
    }
    m_serverTime = readServerClock(m_connection, QStringLiteral("select getdate() as [server date]"));

    m_chargeSlipNumber = request.heldChargeSlipNumber;
    if (modeRules.drawsChargeSlip) {
        m_chargeSlipNumber
            = ChargeSlipNumber(drawNumber(QStringLiteral("SELECT chargeslip FROM tbNucSlip"),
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
        saveLine(request, modeRules, line, requestNum);
    }

    if (modeRules.savesUnusedPackageItems && HasPackageLines(request.lines) && !request.packageItems.isEmpty()
        && !request.packageItems.first().code.trimmed().isEmpty()) {
        SaveUnusedPackageItems(request);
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

void RequestSave::saveLine(const Request &request, const ModeRules &rules, const ChargeLine &line,
                           const QString &requestNum)
{
    if (rules.requestRows == RequestRows::Every || line.department == QLatin1String("NU")) {
        addRequestRow(request, line, requestNum, rules.variant);
    }

    if (rules.closesWardRows) {
        closeWardRows(request, rules, line);
    } else {
        m_connection.call(QStringLiteral("sp_addnurselogbook"),
                          {request.hospNum, request.patIdNum, line.code, line.particular, amountText(line),
                           request.employeeCode, request.employeeCode, m_chargeSlipNumber, line.department,
                           QStringLiteral("I"), requestNum, quantityText(line)});
    }

    if (!rules.postsCharges) {
        return;
    }
    if (isChargedDepartment(line.department)) {
        m_connection.call(QStringLiteral("sp_addbill"),
                          {rules.patientType, request.idNum, format::mmddyyyyhhmmssAMPM(m_serverTime),
                           m_chargeSlipNumber, line.code, Value::quotedAmount(line.amountOrZero()), line.department,
                           request.employeeCode, quantityText(line), QString(), QString(), request.hospNum});
        return;
    }
    const QString location = rules.stockAtLineLocation && !line.location.trimmed().isEmpty() ? line.location.trimmed()
                                                                                             : request.stockLocation;
    m_stockCard.post(StockSource(location), request.hospNum.trimmed(), request.idNum.trimmed(), line.code,
                     m_chargeSlipNumber, Money::fromInteger(line.quantityOrZero()), line.amountOrZero(), QString(),
                     location, request.room.trimmed());
    if (rules.stockRequestRow) {
        addRequestRow(request, line, requestNum, RequestVariant::Charge);
    }
}

void RequestSave::addRequestRow(const Request &request, const ChargeLine &line, const QString &requestNum,
                                RequestVariant variant)
{
    QString reference = m_chargeSlipNumber;
    QString tenth = requestNum;
    if (variant == RequestVariant::Cash) {
        reference = request.cashOrNum;
        tenth.clear();
    } else if (variant == RequestVariant::Ward) {
        tenth = line.wardRequestNumber;
    }
    m_connection.call(QStringLiteral("sp_Nuclear_AddRequest"),
                      {request.hospNum.trimmed(), request.idNum.trimmed(), requestNum, line.code, amountText(line),
                       request.doctorCode, QStringLiteral("I"), reference, request.employeeCode, tenth, QString(),
                       quantityText(line), QString(), line.department});
}

// Another workstation may have charged or revoked the ward's requests since the window loaded them:
// read again once this transaction holds the write lock (on a server, the rows stay locked), and
// when any is no longer waiting the save stops before it writes anything.
void RequestSave::refuseWardRequestsTakenElsewhere(const Request &request, const ModeRules &rules)
{
    QList<WardRequestStatus::Item> items;
    for (const ChargeLine &line : request.lines) {
        if (line.isCoded() && !line.wardRequestNumber.trimmed().isEmpty()) {
            items.append({rules.patientType, request.patIdNum, line.wardRequestNumber,
                          line.wardRowDepartment().trimmed(), line.wardRowCode().trimmed(), line.wardRowParticular()});
        }
    }
    const QList<WardRequestStatus::Taken> taken = WardRequestStatus(m_connection).takenElsewhere(items);
    if (!taken.isEmpty()) {
        throw WardRequestsTaken(WardRequestStatus::message(taken, WardRequestStatus::NothingSaved));
    }
}

// Marks the ward's request row and log-book row the line was loaded from processed under the charge
// slip, found by what the ward requested even when the clerk changed the line's exam; a line the clerk
// added to the ward's request has none to mark. The log book also records who processed it, and when.
void RequestSave::closeWardRows(const Request &request, const ModeRules &rules, const ChargeLine &line)
{
    const QString zero = QStringLiteral("0");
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
    const QString department = line.wardRowDepartment().trimmed();
    const QString code = line.wardRowCode().trimmed();
    markProcessed(QStringLiteral("sp_checknursecommunicationfile"),
                  {zero, rules.patientType, department, code, request.patIdNum, line.wardRequestNumber}, false);
    markProcessed(QStringLiteral("sp_checknurselogbook"),
                  {zero, rules.patientType, request.idNum, department, code, line.wardRequestNumber}, true);
}

// One call per item line of the unused items grid; lines without an item code are skipped.
void RequestSave::SaveUnusedPackageItems(const Request &request)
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

// Printing a charge slip.
#include "inpatient/ChargeSlipPrint.h"

#include "core/ReportRoutines.h"
#include "platform/value/Format.h"
#include "platform/clock/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

QString cellOf(const QStringList &cells, int column)
{
    return column < cells.size() ? cells.at(column) : QString();
}

} // namespace

const QString ChargeSlipPrint::Title = QStringLiteral("NUCLEAR MEDICINE COST CENTER SLIP");
const QString ChargeSlipPrint::ReportFile = QStringLiteral("Chargeslip.RPT");

ChargeSlipPrint::ChargeSlipPrint(db::Connection &connection)
    : m_connection(connection)
{ }

// The buffer is this workstation's own (a per-connection table), so the refill and the print need
// no transaction: no other workstation can empty or fill it in between.
void ChargeSlipPrint::refillBuffer(const QList<QStringList> &lines, const QString &employeeCode)
{
    m_connection.execute(QStringLiteral("delete from tbNucChargeSlip"));
    for (const QStringList &cells : lines) {
        const QString code = cellOf(cells, 2).trimmed();
        if (code.isEmpty()) {
            continue;
        }
        const QString department = cellOf(cells, 1).trimmed();
        const QString quantityCell = cellOf(cells, 6);
        const QString priceCell = cellOf(cells, 5);
        const Money amount = format::val(cellOf(cells, 7));
        const Money quantity = quantityCell.trimmed().isEmpty() ? Money::fromInteger(1) : format::val(quantityCell);
        const bool fee = department == QLatin1String("MD") || department == QLatin1String("FN");
        const Money price = fee || priceCell.trimmed().isEmpty() ? amount : format::val(priceCell);
        m_connection.call(QStringLiteral("sp_Nuclear_DumpChargeSlip"),
                          {code, cellOf(cells, 3), format::plain(quantity), format::plain(price), format::plain(amount),
                           employeeCode, department});
    }
}

// A blank id names no nurse: outside a ward request the window holds none.
QString ChargeSlipPrint::nurseText(const QString &requestingNurse)
{
    if (requestingNurse.trimmed().isEmpty()) {
        return QString();
    }
    db::Recordset nurse = m_connection.execute(
        QStringLiteral("SELECT Name FROM PASSWORD..tbPasswordMain WHERE Employeeid = ?"), {requestingNurse});
    QString text;
    if (!nurse.Eof()) {
        text = QLatin1Char('(') + requestingNurse + QLatin1Char(')') + nurse.field(QStringLiteral("Name")).toString();
    }
    nurse.Close();
    return text;
}

QList<Value> ChargeSlipPrint::parameters(const Slip &slip, const QString &nurse)
{
    return {Title,
            slip.patientName,
            slip.company,
            slip.idNum,
            slip.employeeName,
            slip.nursingRemarks,
            format::generalDate(platform::now()),
            slip.doctor,
            slip.chargeSlipNumber,
            nurse};
}

QString ChargeSlipPrint::patientName(const QString &last, const QString &first, const QString &middle)
{
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

void ChargeSlipPrint::print(const Slip &slip)
{
    refillBuffer(slip.lines, slip.employeeCode);
    const QString nurse = nurseText(slip.requestingNurse);
    OpenReportFile(ReportPath(ReportFile), QStringLiteral("NUCLEAR"), parameters(slip, nurse));
    ShowReport(false, QStringLiteral("Charge Slip Printing"), true);
}

// Printing a charge slip.
#include "inpatient/ChargeSlipPrint.h"

#include "core/ReportRoutines.h"
#include "platform/clock/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/value/Format.h"

const QString ChargeSlipPrint::Title = QStringLiteral("NUCLEAR MEDICINE COST CENTER SLIP");
const QString ChargeSlipPrint::ReportFile = QStringLiteral("Chargeslip.RPT");
const QString ChargeSlipPrint::ViewerCaption = QStringLiteral("Charge Slip Printing");

// The connection is held by reference, so it must outlive this object.
ChargeSlipPrint::ChargeSlipPrint(db::Connection &connection)
    : m_connection(connection)
{ }

// The buffer is this workstation's own (a per-connection table), so the refill and the print need
// no transaction: no other workstation can empty or fill it in between.
void ChargeSlipPrint::refillBuffer(const QList<ChargeLine> &lines, const QString &employeeCode)
{
    // Lines are collected first and written afterwards in one pass by writeBuffer, keeping grid
    // order.
    QList<BufferLine> printed;
    for (const ChargeLine &line : lines) {
        if (!line.isCoded()) {
            // Lines without a code are skipped entirely and leave no gap in the buffer.
            continue;
        }
        const Money amount = line.amountOrZero();
        // An empty quantity prints as 1; a fee line, or one without a price, at its amount.
        const Money price = line.isFee() || !line.price ? amount : *line.price;
        // Code and department are trimmed. For example, a line with no quantity, a price of 250
        // and an amount of 250 is written with quantity 1 and unit price 250.
        printed.append({line.code.trimmed(), line.particular, line.quantity.value_or(1), price, amount,
                        line.department.trimmed()});
    }
    // Unit prices from charge lines go in as plain number text, unlike the two decimals of the
    // other overload.
    writeBuffer(printed, employeeCode, &format::plain);
}

void ChargeSlipPrint::refillBuffer(const QList<BufferLine> &lines, const QString &employeeCode)
{
    // Given lines are written exactly as they are, with no skipping and no price choice.
    writeBuffer(lines, employeeCode, &format::fixed2);
}

void ChargeSlipPrint::writeBuffer(const QList<BufferLine> &lines, const QString &employeeCode,
                                  QString (*unitPriceText)(Money))
{
    // The buffer is emptied before writing, so it holds only this slip's lines; an empty list
    // leaves it empty.
    m_connection.execute(QStringLiteral("delete from tbNucChargeSlip"));
    for (const BufferLine &line : lines) {
        // There is one procedure call per line, in list order. The values are code, description,
        // quantity, unit price, amount, operator and department.
        m_connection.call(QStringLiteral("sp_Nuclear_DumpChargeSlip"),
                          {line.code, line.description, QString::number(line.quantity), unitPriceText(line.unitPrice),
                           format::plain(line.amount), employeeCode, line.department});
    }
}

void ChargeSlipPrint::refillFromPostedSlip(const QString &slipNumber, const QStringList &itemCodes,
                                           const QString &employeeCode)
{
    // The same emptying comes first. Each item code then makes one call with the slip number and
    // operator, and the server writes that item's lines. No codes leaves the buffer empty.
    m_connection.execute(QStringLiteral("delete from tbNucChargeSlip"));
    for (const QString &code : itemCodes) {
        m_connection.call(QStringLiteral("sp_Nuclear_ChargesbySlip"), {slipNumber, code, employeeCode});
    }
}

// A blank id names no nurse: outside a ward request the window holds none.
QString ChargeSlipPrint::nurseText(const QString &requestingNurse)
{
    // An id that is empty or only blanks returns "" without querying.
    if (requestingNurse.trimmed().isEmpty()) {
        return QString();
    }
    db::Recordset nurse = m_connection.execute(
        QStringLiteral("SELECT Name FROM PASSWORD..tbPasswordMain WHERE Employeeid = ?"), {requestingNurse});
    QString text;
    // The id in parentheses is joined to the name with no blank between them. An id the table
    // lacks leaves the text empty.
    if (!nurse.Eof()) {
        text = QLatin1Char('(') + requestingNurse + QLatin1Char(')') + nurse.field(QStringLiteral("Name")).toString();
    }
    // The recordset is closed on both paths before the text is returned.
    nurse.Close();
    return text;
}

QList<Value> ChargeSlipPrint::parameters(const Slip &slip, const QString &nurse)
{
    // The order must match the report's parameters. The date and time are read when this is
    // called, not when the slip was made.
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
    // The parts are joined untrimmed, so an empty middle name leaves a trailing blank.
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

void ChargeSlipPrint::print(const Slip &slip, Output output)
{
    // The buffer is refilled before the report opens, since the report prints from it.
    // Output::Viewer passes false, so the report is shown rather than printed.
    refillBuffer(slip.lines, slip.employeeCode);
    const QString nurse = nurseText(slip.requestingNurse);
    OpenReportFile(ReportPath(ReportFile), QStringLiteral("NUCLEAR"), parameters(slip, nurse));
    ShowReport(false, ViewerCaption, output == Output::Printer);
}

void ChargeSlipPrint::showInViewer(const QList<Value> &parameters)
{
    // The buffer is not refilled here, so the report shows whatever was last written, for example
    // after refillFromPostedSlip.
    OpenReportFile(ReportPath(ReportFile), QStringLiteral("NUCLEAR"), parameters);
    ShowReport(false, ViewerCaption, false);
}

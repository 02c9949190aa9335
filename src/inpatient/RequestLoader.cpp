// What the request windows load besides the patient.
#include "inpatient/RequestLoader.h"

// RoomClass returns this class for a room the room table lacks. examRate prices no exam for it.
const QString RequestLoader::NoRoomClass = QStringLiteral("OPD");

RequestLoader::RequestLoader(const db::Connection &connection)
    : m_connection(connection)
{ }

QString RequestLoader::RoomClass(const QString &roomId)
{
    return knownRoomClass(roomId).value_or(NoRoomClass);
}

std::optional<QString> RequestLoader::knownRoomClass(const QString &roomId)
{
    // The room id is bound as a parameter. Only the first row's class is read if several match.
    db::Recordset room
        = m_connection.open(QStringLiteral("Select * From Build_file..tbcoRoom where roomid = ?"), {roomId});
    if (room.RecordCount() == 0) {
        return std::nullopt;
    }
    return room[QStringLiteral("RoomClassID")].toString();
}

db::Recordset RequestLoader::previousCharges(const QString &idNum)
{
    // The recordset comes back unread, for the caller to walk or show.
    return m_connection.call(QStringLiteral("Nuclear..spGetNuclearCharges"), {idNum});
}

std::optional<RequestLoader::Visit> RequestLoader::outPatientVisit(const QString &idNumber)
{
    db::Recordset row = m_connection.call(QStringLiteral("sp_Nuclear_searchoutpatient"), {idNumber});
    // Only the first row is read; any further rows are ignored.
    if (row.Eof()) {
        return std::nullopt;
    }
    // Read as the boxes show them: a null as an empty text.
    const auto text = [&row](const char *field) {
        return row[QString::fromLatin1(field)].toString();
    };
    // The texts go in the order of Visit's fields: hospNum, admDate, doctorCode, doctorName,
    // company.
    return Visit {text("HospNum"), text("AdmDate"), text("doctorid1"), text("DoctorName"), text("Company")};
}

QList<ChargeLine> RequestLoader::wardLines(const QString &patIdNum, const QString &classification)
{
    db::Recordset exams
        = m_connection.call(QStringLiteral("Nuclear..sp_Nuclear_commsearchexam"), {patIdNum, classification});
    // An empty department makes each line take its department from the row's RevenueID.
    return wardLinesOf(exams, QString());
}

QList<ChargeLine> RequestLoader::outPatientWardLines(const QString &idNumber)
{
    db::Recordset exams = m_connection.call(QStringLiteral("spNuclearcommsearchexam"), {idNumber});
    // Every out-patient ward line is filed under "NU", whatever the row's revenue code.
    return wardLinesOf(exams, QStringLiteral("NU"));
}

QList<ChargeLine> RequestLoader::wardLinesOf(db::Recordset &exams, const QString &department)
{
    QList<ChargeLine> lines;
    // This walks the caller's recordset to its end, so the caller cannot read it again afterwards.
    for (; !exams.Eof(); exams.MoveNext()) {
        const Value amount = exams[QStringLiteral("Amount")];
        const Value quantity = exams[QStringLiteral("Quantity")];
        ChargeLine line;
        line.origin = ChargeLine::Origin::Ward;
        line.department = department.isEmpty() ? exams[QStringLiteral("RevenueID")].toString().trimmed() : department;
        line.code = exams[QStringLiteral("ItemID")].toString().trimmed();
        line.particular = exams[QStringLiteral("Exam")].toString();
        // A null Amount leaves price and amount as a new ChargeLine has them, and the line is not
        // marked as listed.
        if (!amount.isNull()) {
            line.price = amount.toMoney();
            // The line bills the amount to the centavo and shows it as the request gives it.
            line.amount = amount.toMoney().rounded(2);
            line.amountAsListed = true;
        }
        if (!quantity.isNull()) {
            line.quantity = int(quantity.toInteger());
        }
        // The ward copies keep what the ward asked for. The save finds the ward's rows by them
        // even after the clerk changes the line's department, code or exam.
        line.wardRequestNumber = exams[QStringLiteral("RequestNum")].toString();
        line.wardDepartment = line.department;
        line.wardCode = line.code;
        line.wardParticular = line.particular;
        lines << line;
    }
    return lines;
}

Money RequestLoader::cashReceiptTotal(const QString &orNumber)
{
    db::Recordset paid = m_connection.call(QStringLiteral("sp_Nuclear_getcashexam"), {orNumber});
    Money total;
    for (; !paid.Eof(); paid.MoveNext()) {
        // With no rows the total stays at the default Money, which is 0.
        total += paid[QStringLiteral("Amount")].toMoney();
    }
    return total;
}

// The person lookup's admission record.
#include "platform/suite/PersonAdmission.h"

#include "platform/suite/ComponentCall.h"
#include "platform/value/Format.h"

namespace Corvane_Lookup {

namespace {

// Field text with surrounding blanks removed.
QString text(const db::Recordset &row, const char *field)
{
    return row[QLatin1String(field)].toString().trimmed();
}

// A null date gives an empty text; any other value is shown as the short date.
QString dateText(const db::Recordset &row, const char *field)
{
    const Value value = row[QLatin1String(field)];
    return value.isNull() ? QString() : format::shortDate(value.toDate());
}

} // namespace

clsAdmission::clsAdmission(std::shared_ptr<db::Connection> connection)
    : m_connection(std::move(connection))
{ }

// The read comes before the reset. If the call throws, the record keeps its old contents; if it
// finds nothing, the record stays empty.
bool clsAdmission::OpenAdmission(const QString &idNum)
{
    db::Recordset row
        = suite::componentCall(m_connection, QStringLiteral("PATIENT_DATA..spLookup_Admission"), {idNum.trimmed()});
    *this = clsAdmission(m_connection);
    if (row.Eof()) {
        return false;
    }
    IdNumber = text(row, "IdNum");
    HospitalNumber = text(row, "HospNum");
    // The two dates are taken as their text, not trimmed and not reformatted.
    AdmissionDate = row[QStringLiteral("AdmDate")].toString();
    dischargeDate = row[QStringLiteral("DcrDate")].toString();
    Age = text(row, "Age");
    Patient.LastName = text(row, "LastName");
    Patient.FirstName = text(row, "FirstName");
    Patient.MiddleName = text(row, "MiddleName");
    Patient.BirthDate = dateText(row, "BirthDate");
    Patient.Sex = text(row, "Sex");
    Patient.Address = {text(row, "HouseStreet"), text(row, "Barangay"), text(row, "Town"), text(row, "Province")};
    Room = {text(row, "RoomID"), text(row, "RoomClassID")};
    AttendingDoctor1.Code = text(row, "DoctorID1");
    const QString doctorLast = text(row, "DoctorLastName");
    // A doctor with no last name keeps the empty name left by the reset. For "LAST", "FIRST" and
    // an empty middle name, the text "LAST, FIRST " is trimmed to "LAST, FIRST".
    if (!doctorLast.isEmpty()) {
        AttendingDoctor1.CompleteName = (doctorLast + QStringLiteral(", ") + text(row, "DoctorFirstName")
                                         + QLatin1Char(' ') + text(row, "DoctorMiddleName"))
                                            .trimmed();
    }
    // The account number is taken untrimmed, and the company is trimmed.
    Account = {row[QStringLiteral("AccountNum")].toString(), text(row, "Company")};
    History = {text(row, "Weight"), text(row, "Height")};
    return true;
}

} // namespace Corvane_Lookup

// The patient's own properties of the patient searches.
#include "lookup/PatientProperties.h"

#include "platform/db/Recordset.h"

void PatientProperties::fillPatient(const db::Recordset &row)
{
    // Each property is read the same way, through this lambda, as the text of the named column of
    // the current row.
    const auto text = [&row](const char *column) {
        return row.field(QString::fromLatin1(column)).toString();
    };
    m_hospitalNumber = text("HospNum");
    m_lastName = text("LastName");
    m_firstName = text("FirstName");
    m_middleName = text("MiddleName");
    m_civilStatus = text("CivilStatus");
    // An empty civil status becomes "1", so after a fill CivilStatus() is never empty.
    if (m_civilStatus.isEmpty()) {
        m_civilStatus = QStringLiteral("1");
    }
    m_sex = text("Sex");
    m_birthDate = text("BirthDate");
    m_age = text("Age");
    m_houseStreet = text("HouseStreet");
    m_barangay = text("Barangay");
    m_town = text("Town");
    m_province = text("Province");
}

// The department password check.
#include "core/DepartmentPassword.h"

#include "hospitaldb/PasswordHash.h"

DepartmentPassword::DepartmentPassword(const db::Connection &connection)
    : m_connection(connection)
{ }

bool DepartmentPassword::verify(const QString &typed)
{
    // Only the first row of the hospital record is read. With no row, nothing is compared and the
    // answer stays false.
    db::Recordset info = m_connection.execute(QStringLiteral("SELECT OPDPassword FROM PATIENT_DATA..tbHospitalInfo"));
    bool granted = false;
    if (!info.Eof()) {
        granted = hospitaldb::verifyPassword(info.field(QStringLiteral("OPDPassword")).toString(), typed);
    }
    // The recordset is closed on both paths, before the answer is returned.
    info.Close();
    return granted;
}

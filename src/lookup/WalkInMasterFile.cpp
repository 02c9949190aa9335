// The walk-in master file's data.
#include "lookup/WalkInMasterFile.h"

#include "platform/db/Connection.h"

// The connection is held by reference, so it must stay alive as long as this object does.
WalkInMasterFile::WalkInMasterFile(db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset WalkInMasterFile::list(const QString &searchKind, const QString &text)
{
    // The search kind goes first (ByLastName or ByHospNum) and the text second, passed on
    // untrimmed.
    return m_connection.call(QStringLiteral("spGlobal_CashPatient"), {searchKind, text});
}

bool WalkInMasterFile::save(const WalkInPatient &patient)
{
    // The stored row is opened and edited in place, so columns this method does not set keep their
    // values. Only the number is trimmed: " W124 " finds "W124".
    db::Recordset row = m_connection.open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbCashPatient WHERE hospnum=?"),
                                          {patient.hospNum.trimmed()});
    // An empty result means no patient has that number, so the row is closed and nothing is
    // written.
    if (row.Eof()) {
        row.Close();
        return false;
    }
    row.setField(QStringLiteral("LastName"), patient.lastName);
    row.setField(QStringLiteral("FirstName"), patient.firstName);
    row.setField(QStringLiteral("MiddleName"), patient.middleName);
    if (patient.birthDate.isValid()) {
        // The date is stored as a date-time at midnight.
        row.setField(QStringLiteral("BirthDate"), QDateTime(patient.birthDate, QTime(0, 0)));
    }
    row.setField(QStringLiteral("Age"), patient.age);
    row.setField(QStringLiteral("Sex"), patient.sex);
    // A code of -1 skips the column.
    if (patient.civilStatusID >= 0) {
        row.setField(QStringLiteral("Civilstatusid"), qint64(patient.civilStatusID));
    }
    row.setField(QStringLiteral("HouseStreet"), patient.houseStreet);
    row.setField(QStringLiteral("Barangay"), patient.barangay);
    row.setField(QStringLiteral("ZipCode"), patient.zipCode);
    // The changed fields are written back before the recordset is closed.
    row.Update();
    row.Close();
    return true;
}

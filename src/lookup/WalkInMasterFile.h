// The walk-in master file's data: the list of walk-in patients and the write-back of an edited patient.
#pragma once

#include "lookup/WalkInPatient.h"
#include "platform/db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

class WalkInMasterFile
{
public:
    // The search kinds of the list.
    static inline const QString ByLastName = QStringLiteral("0");
    static inline const QString ByHospNum = QStringLiteral("1");

    explicit WalkInMasterFile(db::Connection &connection);

    // The walk-in patients a search finds (spGlobal_CashPatient), the text as typed. By position: hospital
    // number, last, first, middle name, civil status id, civil status, sex, birth date, age, house and
    // street, barangay, town, province, zip code.
    db::Recordset list(const QString &searchKind, const QString &text);

    // Writes the edited fields of the walk-in patient with the (trimmed) hospital number: names, birth
    // date, age, sex, civil status, house and street, barangay and zip code. A birth date or civil status
    // that is not known keeps the stored one. False when no patient has that number any more.
    bool save(const WalkInPatient &patient);

private:
    db::Connection &m_connection;
};

// The billed-patient search of the late charges: the billed admissions found by name or number, the
// account's late-charge flag and the age the list leaves to the laboratory.
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

class BilledPatientSearch
{
public:
    // The search kinds in the order of the search's combo box; the kind's index is what the
    // billed-patient procedure receives.
    static const QString LastName; // "Last Name": a last name, or "LAST, FIRST"
    static const QString AdmissionNumber; // "Admission #"

    explicit BilledPatientSearch(const db::Connection &connection);

    // The billed admissions for a search kind (its index, 0 or 1) and the text as typed.
    db::Recordset list(int kindIndex, const QString &text);
    // Whether the account of an admission (digits only) or an out-patient visit (any other number)
    // refuses late charges: true only when its flag is false; a true or empty flag, or no account
    // under that number, does not refuse.
    bool IsLateChargesClosed(const QString &idNum);
    // The age a list row shows: its own when that is not 0, else the laboratory's for the birth
    // date text ("0" when the laboratory gives none).
    QString age(const QString &listedAge, const QString &birthDate);

private:
    db::Connection m_connection;
};

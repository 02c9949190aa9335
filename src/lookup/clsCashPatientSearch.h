// The walk-in (cash) patient search: a typed last name to one walk-in patient chosen in the picker.
#pragma once

#include "lookup/PatientSearchBase.h"

class clsCashPatientSearch : public PatientSearchBase
{
public:
    // Searches the walk-in patients by last name. With any match and allowList, the picker
    // "Walk In Patients" opens (also for a single match) and the patient chosen there is loaded by
    // number. True when a patient was chosen; the properties then hold that patient. False, with the
    // properties unchanged, when nothing matched, allowList is false or the picker was closed.
    bool ValidatePatient(const QString &text, bool allowList);
};

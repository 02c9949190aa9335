// The regular patient search: a typed number or name to one patient of the patient master.
#pragma once

#include "lookup/PatientSearchBase.h"

class clsRegularPatientSearch : public PatientSearchBase
{
public:
    // Tries the text as a patient number first: exactly one patient is taken at once. Otherwise,
    // with allowList, the picker "Regular Patients" opens with the text (also when nothing matched)
    // and the patient chosen there is loaded. True when a patient was taken; the properties then
    // hold that patient. False, with the properties unchanged, otherwise.
    bool ValidatePatient(const QString &text, bool allowList);
};

// How the requesting doctor's name box shows a doctor found by each of its three searches.
#pragma once

#include "inpatient/LineLookup.h"

#include <QString>

class DoctorNames
{
public:
    // Found through the name box: "LAST,FIRST MIDDLE" (a comma without a blank after it).
    static QString nameBoxText(const LineLookup::Doctor &doctor);
    // Found through the code box: "DR. FIRST LAST".
    static QString codeBoxText(const LineLookup::Doctor &doctor);
    // Found through the "..." button: "DR. FIRST MIDDLE LAST", one blank between the names given.
    static QString buttonText(const LineLookup::Doctor &doctor);
    // Found through the cash assessment's "..." button: "DR. LAST,FIRST MIDDLE".
    static QString assessmentButtonText(const LineLookup::Doctor &doctor);
};

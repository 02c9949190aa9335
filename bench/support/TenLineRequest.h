// The requests the save benchmarks save: ten lines of one admitted patient or of one out-patient visit.
#pragma once

#include "inpatient/RequestSave.h"

namespace bench {

// A regular request of the admission `idNum` (hospital number `hospNum`) by `employee`: six exams,
// two fees and two pharmacy items, so eight request rows, ten log-book rows, eight bill lines and two
// stock-card lines under one charge slip.
RequestSave::Request tenLineRequest(const QString &hospNum, const QString &idNum, const QString &employee);

// An out-patient charge of the visit `idNum`: six exams at RateA, two fees, a medicine from the
// pharmacy and a supply from central supply, each stocked at its own location.
RequestSave::Request tenLineOutPatientCharge(const QString &hospNum, const QString &idNum, const QString &employee);

} // namespace bench

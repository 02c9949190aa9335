// The request the save benchmarks save: ten lines of one admitted patient.
#pragma once

#include "inpatient/RequestSave.h"

namespace bench {

// A regular request of the admission `idNum` (hospital number `hospNum`) by `employee`: six exams,
// two fees and two pharmacy items, so eight request rows, ten log-book rows, eight bill lines and two
// stock-card lines under one charge slip.
RequestSave::Request tenLineRequest(const QString &hospNum, const QString &idNum, const QString &employee);

} // namespace bench
